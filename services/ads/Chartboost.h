#pragma once
// Desktop stand-in of the Chartboost network: a static SDK that starts by itself from its own
// configuration (at the first call or handler added), caches one interstitial per location and
// shows it. Its notifications are handler lists that any number of listeners add to and remove
// from. Every notification arrives later on the main thread (see Delivery.h), except "should
// display", which the SDK asks at the moment of showing.
#include <string>

#include "services/ads/HandlerList.h"
#include "services/ads/StandInSlot.h"

namespace wg::services::ads {

enum class CBImpressionError { Internal, NetworkFailure, NoAdFound, ImpressionAlreadyVisible };
enum class CBClickError { UriInvalid, UriUnrecognized, Internal };

const char* ToString(CBImpressionError error);
const char* ToString(CBClickError error);

struct CBLocation {
    static constexpr const char* Default = "Default";
};

class Chartboost {
public:
    static bool HasInterstitial(const std::string& location);
    static void CacheInterstitial(const std::string& location);
    static void ShowInterstitial(const std::string& location);

    // The SDK started: true when it is ready to serve.
    static inline HandlerList<void, bool> didInitialize;
    // Asked as an interstitial is about to show; answering false keeps it cached.
    static inline HandlerList<bool, const std::string&> shouldDisplayInterstitial;
    static inline HandlerList<void, const std::string&, CBImpressionError>
        didFailToLoadInterstitial;
    static inline HandlerList<void, const std::string&> didDismissInterstitial;
    static inline HandlerList<void, const std::string&, CBClickError> didFailToRecordClick;

    static bool IsStarted();
    static void ResetStandIn();

private:
    static void StartIfNeeded();
};

}  // namespace wg::services::ads
