/*
 * Simulates AdMob's SDK start and its interstitials. Each ad leaves loading and showing to its
 * slot and turns the slot's outcomes into its own callbacks. Delayed deliveries hold a shared cell
 * containing the ad's address; the destructor sets that cell to null, so a late delivery finds no
 * ad and stops. One process-wide state holds the start flag, the count of live ads and the
 * generation.
 */
#include "services/ads/AdMob.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/ads/Delivery.h"
#include "services/ads/StandInSettings.h"

namespace wg::services::ads {
namespace {

struct SdkState {
    bool initialized = false;
    int liveInterstitials = 0;
    int generation = 0;  // a reset drops initialisations on their way
};

SdkState& Sdk() {
    static SdkState state;
    return state;
}

}  // namespace

AdMobInterstitial::AdMobInterstitial(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), self_(std::make_shared<AdMobInterstitial*>(this)) {
    ++Sdk().liveInterstitials;
}

AdMobInterstitial::~AdMobInterstitial() {
    *self_ = nullptr;
    --Sdk().liveInterstitials;
}

void AdMobInterstitial::LoadAd(const AdMobRequest&) {
    const StandInSettings& settings = StandIns::Settings("AdMob");
    const std::string reason = settings.unsupported ? "Platform not supported" : "No fill";
    // A successful load raises no event; the owner finds out by asking IsLoaded. The reason is
    // fixed when the load starts, so later changes to the settings do not alter it.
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
    const auto outcome = slot_.Show({}, [self](bool completed) {
        AdMobInterstitial* ad = *self;
        if (!completed || !ad || !ad->OnAdClosed) return;
        // Copied before the call, as in LoadAd, since the handler may destroy the ad that holds
        // it.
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
    // Delivered later, so that the owner's handler does not run inside its own call to Show.
    DeliverAfter(0, [self] {
        AdMobInterstitial* ad = *self;
        if (!ad || !ad->OnAdOpening) return;
        auto handler = ad->OnAdOpening;
        handler("AdOpening: ad unit " + ad->adUnitId_);
    });
}

void AdMobInterstitial::Destroy() {
    slot_.Clear();
    // Deliveries already under way look up the callbacks on arrival, so emptying them here
    // silences those too.
    OnAdClosed = nullptr;
    OnAdOpening = nullptr;
    OnAdFailedToLoad = nullptr;
}

void AdMob::Initialize(std::function<void()> onComplete) {
    const StandInSettings& settings = StandIns::Settings("AdMob");
    DeliverAfter(settings.loadSeconds,
                 [generation = Sdk().generation, onComplete = std::move(onComplete)] {
                     // A start requested at generation 0 is dropped once a reset has moved the
                     // generation to 1.
                     if (generation != Sdk().generation) return;
                     Sdk().initialized = true;
                     if (onComplete) onComplete();
                 });
}

bool AdMob::IsInitialized() {
    return Sdk().initialized;
}

int AdMob::LiveInterstitials() {
    return Sdk().liveInterstitials;
}

void AdMob::ResetStandIn() {
    // The live count is left alone: ads that still exist lower it when destroyed, and zeroing it
    // here would take it below zero.
    Sdk().initialized = false;
    ++Sdk().generation;
}

}  // namespace wg::services::ads
