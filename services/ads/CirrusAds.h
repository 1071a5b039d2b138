#pragma once
// Desktop stand-in of the Cirrus Ads network: a static SDK that is initialised with a game
// identifier, then loads and shows ads by placement. It answers through listener objects, which
// it holds weakly: a listener that is gone hears nothing. Every answer arrives later on the
// main thread (see Delivery.h).
#include <memory>
#include <string>

#include "services/ads/StandInSlot.h"

namespace wg::services::ads {

enum class CirrusInitializationError { InternalError, InvalidArgument, AdBlockerDetected };
enum class CirrusLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class CirrusShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    AlreadyShowing,
    InternalError
};
enum class CirrusShowCompletionState { Skipped, Completed, Unknown };

const char* ToString(CirrusInitializationError error);
const char* ToString(CirrusLoadError error);
const char* ToString(CirrusShowError error);
const char* ToString(CirrusShowCompletionState state);

class CirrusInitializationListener {
public:
    virtual ~CirrusInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(CirrusInitializationError error,
                                        const std::string& message) = 0;
};

class CirrusLoadListener {
public:
    virtual ~CirrusLoadListener() = default;
    virtual void OnCirrusAdsAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnCirrusAdsFailedToLoad(const std::string& adUnitId, CirrusLoadError error,
                                         const std::string& message) = 0;
};

class CirrusShowListener {
public:
    virtual ~CirrusShowListener() = default;
    virtual void OnCirrusAdsShowFailure(const std::string& adUnitId, CirrusShowError error,
                                        const std::string& message) = 0;
    virtual void OnCirrusAdsShowStart(const std::string& adUnitId) = 0;
    virtual void OnCirrusAdsShowClick(const std::string& adUnitId) = 0;
    virtual void OnCirrusAdsShowComplete(const std::string& adUnitId,
                                         CirrusShowCompletionState state) = 0;
};

class CirrusAds {
public:
    static bool IsSupported();
    static bool IsInitialized();
    // The game identifier is seven digits; anything else fails with InvalidArgument.
    static void Initialize(const std::string& gameId, bool testMode,
                           std::weak_ptr<CirrusInitializationListener> listener);
    static void Load(const std::string& placementId, std::weak_ptr<CirrusLoadListener> listener);
    static void Show(const std::string& placementId, std::weak_ptr<CirrusShowListener> listener);
    // How the placement's ad stands (for tests and the autoplay summary).
    static SlotState PlacementState(const std::string& placementId);
    static void ResetStandIn();
};

}  // namespace wg::services::ads
