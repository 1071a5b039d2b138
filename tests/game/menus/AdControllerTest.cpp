// The advert pacing, the order of the networks, what each notification logs and queues, and the
// analytics the queue turns into.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "tests/game/menus/AdFixture.h"

namespace ads = wg::services::ads;

namespace {

// Each row gives one flag string per network and the network that must win. The name becomes the
// suffix of the generated test, so it has to be unique and made of letters, digits or underscores.
struct OrderCase {
    const char* name;
    const char* admob;
    const char* cirrus;
    const char* chartboost;
    AdvertisingNetwork shows;
};

class AdOrder : public AdTest, public ::testing::WithParamInterface<OrderCase> {};

// The flags must be set before Start, because loading begins about three seconds into the scene
// and each network answers according to its flags.
TEST_P(AdOrder, TheFifthRequestShowsTheFirstReadyNetworkInOrder) {
    Set("admob", GetParam().admob);
    Set("cirrusads", GetParam().cirrus);
    Set("chartboost", GetParam().chartboost);
    Start();
    // Starting up logs lines of its own, such as the networks' initialisation, so the log is
    // emptied to leave only what the requests write.
    app.Logs().Clear();
    Request(4);
    EXPECT_FALSE(Interstitial::Current);
    EXPECT_TRUE(app.Logs().Lines().empty()) << "requests 1 to 4 log nothing";
    EXPECT_EQ(Ads().gamesSinceAd, 4);

    // The count goes from 4 to 5, which is when an advert is due. Showing one puts it back to 0,
    // whereas a request that finds nothing ready leaves it where it is.
    Request(1);
    ASSERT_TRUE(Interstitial::Current);
    EXPECT_TRUE(IsModalUp(Modal::Advert));
    EXPECT_EQ(Ads().gamesSinceAd, 0);
    EXPECT_EQ(Interstitial::Current->Network(), ToString(GetParam().shows));
    CloseAdvert();
    EXPECT_FALSE(IsModalUp(Modal::Advert));
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

// Read together, the rows fix the order Chartboost, CirrusAds, AdMob. With all three ready
// Chartboost shows; when it fails to load CirrusAds shows; AdMob gets its turn only when both of
// the others are out, whether through failing to load or through being unsupported.
INSTANTIATE_TEST_SUITE_P(Networks, AdOrder,
                         ::testing::Values(OrderCase{"AllReady", "latency:0", "latency:0",
                                                     "latency:0", AdvertisingNetwork::Chartboost},
                                           OrderCase{"NoChartboost", "latency:0", "latency:0",
                                                     "failload", AdvertisingNetwork::CirrusAds},
                                           OrderCase{"OnlyAdMob", "latency:0", "unsupported",
                                                     "failload", AdvertisingNetwork::AdMob},
                                           OrderCase{"CirrusFailsToLoad", "latency:0", "failload",
                                                     "unsupported", AdvertisingNetwork::AdMob}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, WithNoAdReadyEveryNetworkPreparesOneAndTheNextRequestTriesAgain) {
    for (const char* n : {"admob", "cirrusads", "chartboost"})
        Set(n, "failload");
    Start();
    Request(4);
    // Cleared after the fourth request, so the counts below start with the fifth, the first one
    // that looks for an advert.
    app.Logs().Clear();
    Request(1);
    EXPECT_EQ(Lines("No Interstitial Ad found!"), 1u);
    // The count stays at 5 when nothing could be shown. That is why the sixth request tries again
    // at once instead of waiting for five more.
    EXPECT_EQ(Ads().gamesSinceAd, 5);
    // Each network was asked for an ad, and each says it has none.
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Warning,
                                    "CbDidFailToLoadInterstitial: NoAdFound at location Default"));
    EXPECT_TRUE(
        app.Logs().Contains(wg::LogLevel::Warning, "Error loading Ad Unit: video - NoFill"));
    // The log keeps each line one line: the text's line breaks arrive as spaces.
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Warning,
                                    "AdMob failed to load. No fill Response Info: "));

    // The networks recover; the sixth request asks again, the seventh finds Chartboost's ad.
    for (const char* n : {"admob", "cirrusads", "chartboost"})
        Set(n, "ok,latency:0");
    // Still nothing to show, as the networks were last asked while they were failing. This request
    // makes them load again, and with no latency the loads finish in the two frames that Request
    // steps afterwards, in time for the seventh.
    Request(1);
    EXPECT_EQ(Lines("No Interstitial Ad found!"), 2u);
    Request(1);
    ASSERT_TRUE(Interstitial::Current);
    EXPECT_EQ(Interstitial::Current->Network(), "Chartboost");
    EXPECT_EQ(Ads().gamesSinceAd, 0);
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

// AdMob has to be the one that shows, so Chartboost is made to fail and CirrusAds is unsupported.
// The latency of half a second makes it possible to see the replacement both before and after it
// has loaded.
TEST_F(AdTest, AnAdMobAdClosingQueuesOneCompletionAndLoadsTheNextAtOnce) {
    Set("chartboost", "failload");
    Set("cirrusads", "unsupported");
    Set("admob", "latency:0.5");
    Start();
    // Loading starts 3 s after the scene does and takes 0.5 s, so it ends at about 3.5 s. Start
    // stops at 3.2 s; this wait goes on to 3.7 s, when the advert is ready for the fifth request.
    Wait(0.5);
    Request(5);
    ASSERT_TRUE(Interstitial::Current);
    ASSERT_EQ(Interstitial::Current->Network(), "AdMob");
    // The shown object carries a token in one of its callbacks: the token is freed only when
    // that object is destroyed. (Comparing addresses would not do: a new object may be given
    // the freed one's address.)
    ads::AdMobInterstitial& shown = *Ads().admobInterstitialAd;
    // The token is moved into the callback below, which leaves the weak pointer as the test's only
    // link to it. If the test kept a shared pointer of its own, the token would never expire.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> shownAlive = token;
    // The handler already installed is wrapped and still called, so the controller keeps hearing
    // of load failures. The reference to the shown advert must not be used after CloseAdvert,
    // since by then the object is gone.
    shown.OnAdFailedToLoad = [previous = std::move(shown.OnAdFailedToLoad),
                              token = std::move(token)](const ads::AdMobLoadError& error) {
        if (previous) previous(error);
    };
    CloseAdvert();
    EXPECT_EQ(Lines("Ad Complete for AdMob"), 1u);
    EXPECT_EQ(Lines("Ad Opened for AdMob"), 1u);
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Info, "HandleAdOpened event received: "));
    ASSERT_TRUE(Ads().admobInterstitialAd);
    EXPECT_TRUE(shownAlive.expired()) << "a fresh object replaces the shown one";
    // CloseAdvert steps only two frames after the click, far less than the 0.5 s a load takes, so
    // the replacement exists but cannot be ready yet.
    EXPECT_FALSE(Ads().admobInterstitialAd->IsLoaded());
    EXPECT_EQ(ads::AdMob::LiveInterstitials(), 1);
    // No request is made between closing and this check. An advert that is ready after 0.6 s must
    // therefore have begun its 0.5 s load when the shown one closed.
    Wait(0.6);
    EXPECT_TRUE(Ads().admobInterstitialAd->IsLoaded()) << "the replacement was loading already";
    EXPECT_EQ(analytics->sent, (std::vector<std::string>{"ad_start AdMob", "ad_complete AdMob"}));
}

// With the other two failing, CirrusAds is chosen. The exact comparison of the sent list is what
// proves that no completion was queued; the wait before it gives a late one time to arrive.
TEST_F(AdTest, ACirrusAdsAdQueuesAnOpeningButNeverACompletion) {
    Set("chartboost", "failload");
    Set("admob", "failload");
    Start();
    Request(5);
    ASSERT_TRUE(Interstitial::Current);
    ASSERT_EQ(Interstitial::Current->Network(), "CirrusAds");
    EXPECT_TRUE(Ads().cirrusAdLoaded);
    CloseAdvert();
    Wait(0.5);
    EXPECT_FALSE(Ads().cirrusAdLoaded);
    EXPECT_EQ(analytics->sent, std::vector<std::string>{"ad_start CirrusAds"});
    // Unlike AdMob, which loads its next advert on closing, this placement stays unrequested.
    EXPECT_EQ(ads::CirrusAds::PlacementState("video"), ads::SlotState::NotRequested)
        << "nothing is loaded until the next attempt";
}

TEST_F(AdTest, AChartboostAdOpensAndCompletesWithItsLogLines) {
    Start();
    Request(5);
    CloseAdvert();
    EXPECT_EQ(Lines("CbDidDismissInterstitial: Default"), 1u);
    EXPECT_EQ(analytics->sent,
              (std::vector<std::string>{"ad_start Chartboost", "ad_complete Chartboost"}));
}

// The Chartboost events are static and outlive any one controller. Were disabling to leave a
// handler behind, four rounds would raise its count from 1 to 5, and each notification would then
// be handled five times.
TEST_F(AdTest, EnablingAndDisablingLeavesEachChartboostHandlerOnce) {
    Start();
    for (int i = 0; i < 4; ++i) {
        Ads().SetEnabled(false);
        Ads().SetEnabled(true);
    }
    for (size_t count : {ads::Chartboost::didInitialize.Count(),
                         ads::Chartboost::shouldDisplayInterstitial.Count(),
                         ads::Chartboost::didFailToLoadInterstitial.Count(),
                         ads::Chartboost::didDismissInterstitial.Count(),
                         ads::Chartboost::didFailToRecordClick.Count()})
        EXPECT_EQ(count, 1u);
    Ads().SetEnabled(false);
    EXPECT_EQ(ads::Chartboost::didDismissInterstitial.Count(), 0u);
}

TEST_F(AdTest, OneControllerLivesAndItsCountRunsAcrossScenes) {
    Start();
    AdController* first = &Ads();
    Request(3);
    // This scene also builds an advert controller, so for a moment there are two. The frames
    // stepped next let the copy go.
    app.LoadScene("other");
    app.StepFrames(2);
    EXPECT_EQ(wg::Current<AdController>::Get(), first);
    int controllers = 0;
    // The persistent scene is searched along with the active one, so a controller is counted in
    // whichever of the two it lives.
    for (const wg::Scene* scene : {&app.Scenes().PersistentScene(), &app.Scenes().ActiveScene()}) {
        for (const auto& root : scene->Roots())
            controllers += static_cast<int>(root->GetComponentsInChildren<AdController>().size());
    }
    EXPECT_EQ(controllers, 1) << "the copy built by the new scene destroyed itself";
    // The copy must leave no handler on the static events when it goes.
    EXPECT_EQ(ads::Chartboost::didDismissInterstitial.Count(), 1u);
    // Three requests in the first scene and two here make five. The advert appears only if the
    // count survived the change of scene.
    Request(2);
    EXPECT_TRUE(Interstitial::Current);
}

// Notifications that only log: each row sets a network up and drives it to its line.
struct LineCase {
    const char* name;
    // Runs before the scene opens, so it can change flags or the unit id that start-up reads;
    // drive runs afterwards, once the networks have been set up.
    std::function<void(AdTest&)> setUp;
    std::function<void(AdTest&)> drive;
    wg::LogLevel level;
    const char* line;
};

class AdLines : public AdTest, public ::testing::WithParamInterface<LineCase> {
protected:
    // The unit id is static and one row changes it to "12". Restoring it in the destructor covers
    // a failed test too, so later tests begin with a valid seven-digit id.
    ~AdLines() override { AdController::cirrusAdUnitId = "0000000"; }
};

TEST_P(AdLines, EachNotificationLogsItsText) {
    GetParam().setUp(*this);
    Start();
    GetParam().drive(*this);
    Wait(0.2);
    EXPECT_EQ(app.Logs().Count(GetParam().level, GetParam().line), 1u) << GetParam().line;
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

void Nothing(AdTest&) {}

INSTANTIATE_TEST_SUITE_P(
    Notifications, AdLines,
    ::testing::Values(
        LineCase{"CirrusInitialised", Nothing, Nothing, wg::LogLevel::Info,
                 "Cirrus Ads initialization complete."},
        LineCase{"ChartboostInitialised", Nothing, Nothing, wg::LogLevel::Info,
                 "CbDidInitialize: True"},
        LineCase{"ChartboostNotStarted", [](AdTest&) { AdTest::Set("chartboost", "unsupported"); },
                 Nothing, wg::LogLevel::Info, "CbDidInitialize: False"},
        LineCase{"CirrusUnsupported", [](AdTest&) { AdTest::Set("cirrusads", "unsupported"); },
                 Nothing, wg::LogLevel::Info, "Cirrus Ads Platform not supported"},
        LineCase{"CirrusInitialisationFails", [](AdTest&) { AdController::cirrusAdUnitId = "12"; },
                 Nothing, wg::LogLevel::Warning,
                 "Cirrus Ads Initialization Failed: InvalidArgument - game identifier \"12\" is "
                 "not seven digits"},
        LineCase{"CirrusShowFails",
                 [](AdTest&) {
                     // Chartboost comes first in the order, so it has to fail before CirrusAds is
                     // tried at all. CirrusAds then loads normally and fails only when asked to
                     // show.
                     AdTest::Set("chartboost", "failload");
                     AdTest::Set("cirrusads", "failshow");
                 },
                 [](AdTest& t) { t.Request(5); }, wg::LogLevel::Warning,
                 "Error showing Ad Unit video: VideoPlayerError - the ad could not be played"},
        LineCase{"ChartboostClickNotRecorded",
                 [](AdTest&) { AdTest::Set("chartboost", "failclick"); },
                 [](AdTest& t) {
                     t.Request(5);
                     t.Wait(0.5);
                     // The click lands on the advert itself, not on its close button, because only
                     // that makes Chartboost try to record a click.
                     EXPECT_TRUE(t.ui.Click("Interstitial/Card/Advert"));
                 },
                 wg::LogLevel::Warning, "CbDidFailToRecordClick: Internal at location: Default"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdTest, AnalyticsThatCannotBeSentWaitAndGoLaterInOrder) {
    analytics->down = true;
    Start();
    Request(5);
    CloseAdvert();
    Wait(1);
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Info, "Analytics unavailable"), 1u);
    EXPECT_TRUE(analytics->sent.empty());
    // The calls made so far are the baseline. The next check holds only if no retry falls within
    // the five seconds, so shortening AdAnalytics::kRetrySeconds can break it.
    const int callsWhileDown = analytics->calls;
    Wait(5);
    EXPECT_EQ(analytics->calls, callsWhileDown) << "a failing service is not asked every frame";

    analytics->down = false;
    // A whole interval counted from here is enough, however much of the current one had already
    // passed.
    Wait(AdAnalytics::kRetrySeconds);
    EXPECT_EQ(analytics->sent,
              (std::vector<std::string>{"ad_start Chartboost", "ad_complete Chartboost"}));
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Info, "Analytics unavailable"), 1u);
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

// Uses the outbox without a controller and hands it the time directly, so the retry interval
// passes without stepping any frames.
TEST(AdAnalyticsTest, AnOutageKeepsTheNewestEventsUpToTheBound) {
    wg::harness::HeadlessApp app;
    auto recorder = std::make_shared<AnalyticsRecorder>();
    auto previous = wg::services::GameServices::SetClient(recorder);
    recorder->down = true;
    AdAnalytics outbox;
    outbox.Add({"ad_start", "AdMob", false});
    outbox.Update(0);
    outbox.Update(0.1);
    // Adds completions 0 to kMaxPending + 9, ten more than fit. The opening event and completions
    // 0 to 9 are lost, leaving 10 to kMaxPending + 9, which is exactly kMaxPending events. The
    // warning appears once, not once per lost event.
    for (size_t i = 0; i < AdAnalytics::kMaxPending + 10; ++i)
        outbox.Add({"ad_complete", std::to_string(i), false});
    EXPECT_EQ(outbox.Pending(), AdAnalytics::kMaxPending);
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Warning, "dropping the oldest"), 1u);
    recorder->down = false;
    outbox.Update(AdAnalytics::kRetrySeconds + 1);
    outbox.Update(AdAnalytics::kRetrySeconds + 2);
    ASSERT_EQ(recorder->sent.size(), AdAnalytics::kMaxPending);
    EXPECT_EQ(recorder->sent.front(), "ad_complete 10");
    EXPECT_EQ(recorder->sent.back(), "ad_complete " + std::to_string(AdAnalytics::kMaxPending + 9));
    EXPECT_EQ(outbox.Pending(), 0u);
    wg::services::GameServices::SetClient(previous);
}

}  // namespace
