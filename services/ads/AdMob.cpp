/*
 * Runs the interstitial life cycle for objects the game owns: each ad drives its own slot, while
 * the SDK's start state and settings sit in one network object shared by the process. Callbacks
 * given to the slot or queued for later hold a shared cell that points to the ad, never the ad
 * itself, and look up the handler only when they run. The destructor empties that cell, so a late
 * callback finds nothing to call.
 */
#include "services/ads/AdMob.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/ads/Delivery.h"
#include "services/ads/StandInNetwork.h"

namespace wg::services::ads {
namespace {

StandInNetwork& Network() {
    static StandInNetwork network("AdMob");
    return network;
}

// Interstitial objects alive (they are the game's to destroy, not the network's to reset).
int LIVE_INTERSTITIALS = 0;

}  // namespace

AdMobInterstitial::AdMobInterstitial(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), self_(std::make_shared<AdMobInterstitial*>(this)) {
    ++LIVE_INTERSTITIALS;
}

AdMobInterstitial::~AdMobInterstitial() {
    *self_ = nullptr;
    --LIVE_INTERSTITIALS;
}

void AdMobInterstitial::LoadAd(const AdMobRequest&) {
    const std::string reason =
        Network().Settings().unsupported ? "Platform not supported" : "No fill";
    // Success is silent: the owner learns of it by asking IsLoaded. The reason was fixed when the
    // load was requested, so a later settings change does not alter it.
    slot_.Load([self = self_, reason](bool loaded) {
        AdMobInterstitial* ad = *self;
        if (loaded || !ad || !ad->OnAdFailedToLoad) return;
        auto handler = ad->OnAdFailedToLoad;  // the handler may replace or destroy the ad
        handler({reason, "{ \"responseId\": \"stand-in\", \"adUnit\": \"" + ad->adUnitId_ +
                             "\", \"adapter\": \"house\" }"});
    });
}

bool AdMobInterstitial::IsLoaded() const {
    return slot_.State() == SlotState::Ready;
}

void AdMobInterstitial::Show() {
    auto self = self_;
    // An advert that ends without completing raises no OnAdClosed, so an owner waiting for that
    // event alone would wait on.
    const auto outcome = slot_.Show({}, [self](bool completed) {
        AdMobInterstitial* ad = *self;
        if (!completed || !ad || !ad->OnAdClosed) return;
        auto handler = ad->OnAdClosed;
        handler();
    });
    if (outcome == StandInSlot::ShowOutcome::NotReady) {
        Log::Warning("AdMob: Show called with no ad loaded");
        return;
    }
    if (outcome == StandInSlot::ShowOutcome::Failed) {
        Log::Warning("AdMob: the interstitial failed to show");
        return;
    }
    DeliverAfter(0, [self] {
        AdMobInterstitial* ad = *self;
        if (!ad || !ad->OnAdOpening) return;
        auto handler = ad->OnAdOpening;
        handler("AdOpening: ad unit " + ad->adUnitId_);
    });
}

// The object stays alive and counted in LIVE_INTERSTITIALS until its destructor runs. Emptying the
// handlers is what silences callbacks still pending, since the shared cell still points here.
void AdMobInterstitial::Destroy() {
    slot_.Clear();
    OnAdClosed = nullptr;
    OnAdOpening = nullptr;
    OnAdFailedToLoad = nullptr;
}

void AdMob::Initialize(std::function<void()> onComplete) {
    // Every call completes, also one made once the SDK is initialised.
    Network().BeginStart(true, [onComplete = std::move(onComplete)](bool) {
        if (onComplete) onComplete();
    });
}

bool AdMob::IsInitialized() {
    return Network().IsStarted();
}

int AdMob::LiveInterstitials() {
    return LIVE_INTERSTITIALS;
}

void AdMob::ResetStandIn() {
    Network().Reset();
}

}  // namespace wg::services::ads
