#pragma once
// Interstitial adverts between games. Every request counts one game; at every fifth (after start,
// and after each ad shown) the first network with an ad ready shows it, in the fixed order
// Chartboost, Cirrus Ads, AdMob, and each network that cannot show is asked to prepare one for
// the next chance. Every network notification is logged; openings and closings are queued and
// reported to analytics from the frame update.
//
// One controller lives at a time, reached as wg::Current<AdController>: it survives scene loads,
// and one created while it lives destroys its own object at once. The Chartboost handlers are added
// on enable and removed on disable; the Cirrus Ads SDK hears this controller through a listener
// that goes with it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Ref.h"
#include "game/menus/AdAnalytics.h"
#include "game/menus/AdInfo.h"
#include "services/ads/AdMob.h"
#include "services/ads/Chartboost.h"
#include "services/ads/CirrusAds.h"

class AdController : public wg::Component {
public:
    // Settings of the build, with safe placeholders: a real build carries its own identifiers.
    static inline std::string adMobUnitId = "ca-app-pub-0000000000000000/0000000000";
    static inline std::string cirrusAdUnitId = "0000000";
    static inline std::string cirrusAdPlacementId = "video";

    int gamesSinceAd = 0;
    int gamesUntilAd = 5;
    std::unique_ptr<wg::services::ads::AdMobInterstitial> admobInterstitialAd;
    bool cirrusAdLoaded = false;
    AdInfoQueue AdInfoForAnalyticsList;

    // Counts one request and shows an interstitial when due; the caller does not wait.
    void ShowBestFullscreenAd();
    bool ShowChartboostFullscreenAd();
    bool ShowCirrusAd();
    bool ShowAdmobFullscreenAd();
    void CacheEverything();
    void RequestAdmobInterstitial();
    void InitCirrusAds();
    void AdOpen(AdvertisingNetwork network);
    void AdComplete(AdvertisingNetwork network);

    // AdMob
    void AdMobOnAdOpened(const std::string& eventArgs);
    void AdMobOnAdClosed();
    void AdmobOnFailedToLoad(const wg::services::ads::AdMobLoadError& error);
    // Cirrus Ads
    void OnInitializationComplete();
    void OnInitializationFailed(wg::services::ads::CirrusInitializationError error,
                                const std::string& message);
    void OnCirrusAdsAdLoaded(const std::string& adUnitId);
    void OnCirrusAdsFailedToLoad(const std::string& adUnitId,
                                 wg::services::ads::CirrusLoadError error,
                                 const std::string& message);
    void OnCirrusAdsShowFailure(const std::string& adUnitId,
                                wg::services::ads::CirrusShowError error,
                                const std::string& message);
    void OnCirrusAdsShowStart(const std::string& adUnitId);
    void OnCirrusAdsShowClick(const std::string& adUnitId);
    void OnCirrusAdsShowComplete(const std::string& adUnitId,
                                 wg::services::ads::CirrusShowCompletionState showCompletionState);
    // Chartboost
    void CbDidInitialize(bool status);
    bool CbShouldDisplayInterstitial(const std::string& location);
    void CbDidFailToLoadInterstitial(const std::string& location,
                                     wg::services::ads::CBImpressionError error);
    void CbDidDismissInterstitial(const std::string& location);
    void CbDidFailToRecordClick(const std::string& location, wg::services::ads::CBClickError error);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    class CirrusListener;
    std::shared_ptr<CirrusListener> cirrusListener_;
    int chartboostHandlers_[5] = {};
    bool subscribed_ = false;
    AdAnalytics analytics_;
};
