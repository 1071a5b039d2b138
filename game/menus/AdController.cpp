/*
 * Decides when an interstitial is due, picks the network that shows it and keeps the next ones
 * loading. Requests enter at ShowBestFullscreenAd, which tries the networks in turn; their answers
 * come back later through the Chartboost handlers, the AdMob callbacks and the Cirrus Ads
 * listener. Those answers update cirrusAdLoaded and the AdMob object, and put openings and
 * closings into a queue that OnFrame empties into the analytics. OnCreate must have installed the
 * controller before OnEnable and OnStart do anything, as both return early for a duplicate.
 */
#include "game/menus/AdController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ads = wg::services::ads;

const char* ToString(AdvertisingNetwork network) {
    switch (network) {
        case AdvertisingNetwork::AdMob:
            return "AdMob";
        case AdvertisingNetwork::Chartboost:
            return "Chartboost";
        case AdvertisingNetwork::CirrusAds:
            return "CirrusAds";
    }
    return "Unknown";
}

// The Cirrus Ads SDK holds its listeners weakly; this one goes with the controller, so an answer
// that arrives after the controller is gone reaches nobody.
class AdController::CirrusListener final : public ads::CirrusInitializationListener,
                                           public ads::CirrusLoadListener,
                                           public ads::CirrusShowListener {
public:
    explicit CirrusListener(AdController& owner) : owner_(&owner) {}

    void OnInitializationComplete() override {
        if (owner_) owner_->OnInitializationComplete();
    }
    void OnInitializationFailed(ads::CirrusInitializationError error,
                                const std::string& message) override {
        if (owner_) owner_->OnInitializationFailed(error, message);
    }
    void OnCirrusAdsAdLoaded(const std::string& id) override {
        if (owner_) owner_->OnCirrusAdsAdLoaded(id);
    }
    void OnCirrusAdsFailedToLoad(const std::string& id, ads::CirrusLoadError error,
                                 const std::string& message) override {
        if (owner_) owner_->OnCirrusAdsFailedToLoad(id, error, message);
    }
    void OnCirrusAdsShowFailure(const std::string& id, ads::CirrusShowError error,
                                const std::string& message) override {
        if (owner_) owner_->OnCirrusAdsShowFailure(id, error, message);
    }
    void OnCirrusAdsShowStart(const std::string& id) override {
        if (owner_) owner_->OnCirrusAdsShowStart(id);
    }
    void OnCirrusAdsShowClick(const std::string& id) override {
        if (owner_) owner_->OnCirrusAdsShowClick(id);
    }
    void OnCirrusAdsShowComplete(const std::string& id,
                                 ads::CirrusShowCompletionState state) override {
        if (owner_) owner_->OnCirrusAdsShowComplete(id, state);
    }

private:
    wg::Ref<AdController> owner_;
};

void AdController::OnCreate() {
    // Install fails when another controller is already current. The duplicate then leaves before
    // it is marked to survive scene loads or gets a listener, so the first one keeps its count and
    // its loaded ads.
    if (!wg::Current<AdController>::Install(*this)) {
        wg::Destroy(GetGameObject());
        return;
    }
    wg::MarkSurvivesSceneLoad(GetGameObject());
    cirrusListener_ = std::make_shared<CirrusListener>(*this);
}

void AdController::OnEnable() {
    // A duplicate on its way out must not hear the notifications as well.
    if (!wg::Current<AdController>::Is(*this) || subscribed_) return;
    // Set before the handlers are added: a second enable would otherwise overwrite the five stored
    // ids, and the first set could no longer be removed.
    subscribed_ = true;
    // The handlers hold a Ref and test it, so one called after the controller is gone does
    // nothing; the display question is then answered with true.
    auto self = wg::Ref<AdController>(this);
    chartboostHandlers_[0] = ads::Chartboost::didInitialize.Add([self](bool status) {
        if (self) self->CbDidInitialize(status);
    });
    chartboostHandlers_[1] =
        ads::Chartboost::shouldDisplayInterstitial.Add([self](const std::string& location) {
            return self ? self->CbShouldDisplayInterstitial(location) : true;
        });
    chartboostHandlers_[2] = ads::Chartboost::didFailToLoadInterstitial.Add(
        [self](const std::string& location, ads::CBImpressionError error) {
            if (self) self->CbDidFailToLoadInterstitial(location, error);
        });
    chartboostHandlers_[3] =
        ads::Chartboost::didDismissInterstitial.Add([self](const std::string& location) {
            if (self) self->CbDidDismissInterstitial(location);
        });
    chartboostHandlers_[4] = ads::Chartboost::didFailToRecordClick.Add(
        [self](const std::string& location, ads::CBClickError error) {
            if (self) self->CbDidFailToRecordClick(location, error);
        });
}

void AdController::OnDisable() {
    // A duplicate never subscribed, so it stops here and does not try to remove handlers by ids
    // that are still zero.
    if (!subscribed_) return;
    subscribed_ = false;
    ads::Chartboost::didInitialize.Remove(chartboostHandlers_[0]);
    ads::Chartboost::shouldDisplayInterstitial.Remove(chartboostHandlers_[1]);
    ads::Chartboost::didFailToLoadInterstitial.Remove(chartboostHandlers_[2]);
    ads::Chartboost::didDismissInterstitial.Remove(chartboostHandlers_[3]);
    ads::Chartboost::didFailToRecordClick.Remove(chartboostHandlers_[4]);
}

void AdController::OnStart() {
    if (!wg::Current<AdController>::Is(*this)) return;
    ads::AdMob::Initialize([] {});
    InitCirrusAds();
    // The lambda captures nothing and takes the controller as a parameter: a coroutine keeps its
    // parameters in its frame, while captures would die with this temporary lambda.
    StartSequence([](AdController& self) -> wg::Sequence {
        co_await wg::WaitSeconds(3);
        // Cirrus Ads gets a load here only if its initialisation has finished within the three
        // seconds; otherwise that is left to a later call.
        self.CacheEverything();
    }(*this));
}

void AdController::OnDestroy() {
    if (admobInterstitialAd) admobInterstitialAd->Destroy();
    admobInterstitialAd.reset();
    cirrusListener_.reset();
}

void AdController::InitCirrusAds() {
    if (ads::CirrusAds::IsSupported()) {
        ads::CirrusAds::Initialize(cirrusAdUnitId, false, cirrusListener_);
    } else {
        wg::Log::Info("Cirrus Ads Platform not supported");
    }
}

void AdController::CacheEverything() {
    if (!ads::Chartboost::HasInterstitial(ads::CBLocation::Default))
        ads::Chartboost::CacheInterstitial(ads::CBLocation::Default);
    if (!admobInterstitialAd || !admobInterstitialAd->IsLoaded()) RequestAdmobInterstitial();
    if (!cirrusAdLoaded && ads::CirrusAds::IsInitialized())
        ads::CirrusAds::Load(cirrusAdPlacementId, cirrusListener_);
}

void AdController::RequestAdmobInterstitial() {
    // A new object replaces the old one, and its callbacks are set before LoadAd so that no answer
    // can arrive while they are missing.
    admobInterstitialAd = std::make_unique<ads::AdMobInterstitial>(adMobUnitId);
    auto self = wg::Ref<AdController>(this);
    admobInterstitialAd->OnAdClosed = [self] {
        if (self) self->AdMobOnAdClosed();
    };
    admobInterstitialAd->OnAdOpening = [self](const std::string& args) {
        if (self) self->AdMobOnAdOpened(args);
    };
    admobInterstitialAd->OnAdFailedToLoad = [self](const ads::AdMobLoadError& error) {
        if (self) self->AdmobOnFailedToLoad(error);
    };
    admobInterstitialAd->LoadAd(ads::AdMobRequest{});
}

void AdController::ShowBestFullscreenAd() {
    // With gamesUntilAd at 5, requests one to four only count and the fifth tries the networks. If
    // none can show, gamesSinceAd stays at 5, so the sixth request tries again at once instead of
    // waiting for five more.
    gamesSinceAd += 1;
    if (gamesSinceAd < gamesUntilAd) return;
    // The order of the operands is the order of preference. Evaluation stops at the first true, so
    // the networks behind it are neither shown nor asked to load this time. True means that a show
    // was requested, not that the ad has appeared.
    if (ShowChartboostFullscreenAd() || ShowCirrusAd() || ShowAdmobFullscreenAd()) {
        gamesSinceAd = 0;
        return;
    }
    wg::Log::Info("No Interstitial Ad found!");
}

bool AdController::ShowChartboostFullscreenAd() {
    if (ads::Chartboost::HasInterstitial(ads::CBLocation::Default)) {
        ads::Chartboost::ShowInterstitial(ads::CBLocation::Default);
        return true;
    }
    ads::Chartboost::CacheInterstitial(ads::CBLocation::Default);
    return false;
}

bool AdController::ShowCirrusAd() {
    if (!ads::CirrusAds::IsInitialized()) {
        // An initialisation that did not succeed at start is tried again here, when an ad is due
        // and Chartboost has none. Its answer comes through the listener, so this turn passes to
        // the next network.
        InitCirrusAds();
        return false;
    }
    if (cirrusAdLoaded) {
        ads::CirrusAds::Show(cirrusAdPlacementId, cirrusListener_);
        return true;
    }
    ads::CirrusAds::Load(cirrusAdPlacementId, cirrusListener_);
    return false;
}

bool AdController::ShowAdmobFullscreenAd() {
    if (!admobInterstitialAd) {
        RequestAdmobInterstitial();
        return false;
    }
    if (admobInterstitialAd->IsLoaded()) {
        admobInterstitialAd->Show();
        return true;
    }
    // The object exists but holds no loaded ad, for instance after a failed load. Loading again on
    // it keeps the callbacks set by RequestAdmobInterstitial.
    admobInterstitialAd->LoadAd(ads::AdMobRequest{});
    return false;
}

void AdController::AdOpen(AdvertisingNetwork network) {
    wg::Log::Info(std::string("Ad Opened for ") + ToString(network));
    // The event is queued and not sent here: the queue may be filled from any thread, while
    // analytics_ is touched only in OnFrame.
    AdInfoForAnalyticsList.Enqueue(AdInfo(network, true));
}

void AdController::AdComplete(AdvertisingNetwork network) {
    wg::Log::Info(std::string("Ad Complete for ") + ToString(network));
    AdInfoForAnalyticsList.Enqueue(AdInfo(network, false));
}

void AdController::AdMobOnAdOpened(const std::string& eventArgs) {
    wg::Log::Info("HandleAdOpened event received: " + eventArgs);
    AdOpen(AdvertisingNetwork::AdMob);
}

void AdController::AdMobOnAdClosed() {
    AdComplete(AdvertisingNetwork::AdMob);
    if (admobInterstitialAd) admobInterstitialAd->Destroy();
    admobInterstitialAd.reset();
    RequestAdmobInterstitial();
}

void AdController::AdmobOnFailedToLoad(const ads::AdMobLoadError& error) {
    wg::Log::Warning("AdMob failed to load.\n" + error.message +
                     "\nResponse Info: " + error.responseInfo);
}

void AdController::OnInitializationComplete() {
    wg::Log::Info("Cirrus Ads initialization complete.");
}

void AdController::OnInitializationFailed(ads::CirrusInitializationError error,
                                          const std::string& message) {
    wg::Log::Warning(std::string("Cirrus Ads Initialization Failed: ") + ads::ToString(error) +
                     " - " + message);
}

void AdController::OnCirrusAdsAdLoaded(const std::string&) {
    // One flag is enough because both places that load use cirrusAdPlacementId, so the id in the
    // answer is not compared.
    cirrusAdLoaded = true;
}

void AdController::OnCirrusAdsFailedToLoad(const std::string& adUnitId, ads::CirrusLoadError error,
                                           const std::string& message) {
    wg::Log::Warning("Error loading Ad Unit: " + adUnitId + " - " + ads::ToString(error) + " - " +
                     message);
    cirrusAdLoaded = false;
}

void AdController::OnCirrusAdsShowFailure(const std::string& adUnitId, ads::CirrusShowError error,
                                          const std::string& message) {
    wg::Log::Warning("Error showing Ad Unit " + adUnitId + ": " + ads::ToString(error) + " - " +
                     message);
    // Cleared so that the next turn loads again instead of trying to show the same ad.
    cirrusAdLoaded = false;
}

void AdController::OnCirrusAdsShowStart(const std::string&) {
    AdOpen(AdvertisingNetwork::CirrusAds);
}

void AdController::OnCirrusAdsShowClick(const std::string&) {}

void AdController::OnCirrusAdsShowComplete(const std::string&, ads::CirrusShowCompletionState) {
    cirrusAdLoaded = false;
}

void AdController::CbDidInitialize(bool status) {
    wg::Log::Info(std::string("CbDidInitialize: ") + (status ? "True" : "False"));
}

bool AdController::CbShouldDisplayInterstitial(const std::string&) {
    // Chartboost asks before it shows, and with the answer fixed at true this question serves as
    // its opening event; none of the other four handlers reports one.
    AdOpen(AdvertisingNetwork::Chartboost);
    return true;
}

void AdController::CbDidFailToLoadInterstitial(const std::string& location,
                                               ads::CBImpressionError error) {
    wg::Log::Warning(std::string("CbDidFailToLoadInterstitial: ") + ads::ToString(error) +
                     " at location " + location);
}

void AdController::CbDidDismissInterstitial(const std::string& location) {
    wg::Log::Info("CbDidDismissInterstitial: " + location);
    AdComplete(AdvertisingNetwork::Chartboost);
}

void AdController::CbDidFailToRecordClick(const std::string& location, ads::CBClickError error) {
    wg::Log::Warning(std::string("CbDidFailToRecordClick: ") + ads::ToString(error) +
                     " at location: " + location);
}

void AdController::OnFrame() {
    // Empties the whole queue each frame, oldest first, so an opening is handed on before its
    // closing.
    while (auto info = AdInfoForAnalyticsList.Dequeue()) {
        analytics_.Add({info->IsOpen ? "ad_start" : "ad_complete", ToString(info->Network), false});
    }
    // Runs on frames without new events too, since events kept back after a failed send go out
    // from here. Unscaled time fits the retry delay, which counts real seconds.
    analytics_.Update(wg::Time::UnscaledTime());
}
