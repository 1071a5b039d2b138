#pragma once
// Desktop stand-in of the AdMob interstitial network: the SDK is initialised once, then each
// interstitial is an object for one ad unit that loads, reports itself loaded, shows once and is
// destroyed. Its events are plain callbacks set by the owner; each arrives later on the main
// thread (see Delivery.h), never once the object is destroyed.
#include <functional>
#include <memory>
#include <string>

#include "services/ads/StandInSlot.h"

namespace wg::services::ads {

// Why a load failed, and what the ad server answered.
struct AdMobLoadError {
    std::string message;
    std::string responseInfo;
};

// Targeting of a load; the stand-in serves every request alike.
struct AdMobRequest {};

class AdMobInterstitial {
public:
    explicit AdMobInterstitial(std::string adUnitId);
    ~AdMobInterstitial();
    AdMobInterstitial(const AdMobInterstitial&) = delete;
    AdMobInterstitial& operator=(const AdMobInterstitial&) = delete;

    // The ad left the screen.
    std::function<void()> OnAdClosed;
    // The ad is opening; the argument is the event's description.
    std::function<void(const std::string& eventArgs)> OnAdOpening;
    std::function<void(const AdMobLoadError&)> OnAdFailedToLoad;

    const std::string& AdUnitId() const { return adUnitId_; }
    // Loads an ad unless one is loading, loaded or showing.
    void LoadAd(const AdMobRequest& request);
    bool IsLoaded() const;
    // Shows the loaded ad; does nothing (but log) when none is loaded or the show fails.
    void Show();
    // Drops the ad; no event arrives after this.
    void Destroy();

private:
    std::string adUnitId_;
    // Shared with the deliveries in flight, so events read the callbacks set at delivery time.
    std::shared_ptr<AdMobInterstitial*> self_;
    StandInSlot slot_{"AdMob"};
};

class AdMob {
public:
    // Starts the SDK; `onComplete` arrives after the network's latency (once per call).
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();
    // How many interstitial objects are alive (a leak check for tests).
    static int LiveInterstitials();
    static void ResetStandIn();
};

}  // namespace wg::services::ads
