// The desktop advert networks: their settings, and that every answer comes later, by the
// network's latency and settings, and never to an ad that is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/HeadlessApp.h"
#include "services/ads/AdMob.h"
#include "services/ads/AdScreen.h"
#include "services/ads/Chartboost.h"
#include "services/ads/CirrusAds.h"
#include "services/ads/StandInSettings.h"

namespace ads = wg::services::ads;

namespace {

// One row of the table. The network is named apart from the assignment because some rows name an
// unknown network or none at all; those read AdMob back to show that it was left alone. A refused
// row expects default settings, since nothing of its assignment may stick.
struct SettingsCase {
    const char* assignment;
    bool ok;
    const char* network;
    ads::StandInSettings expected;
};

// The settings are reached through static calls and so outlive a test. Resetting after each row
// lets the next one start from the defaults, which the rows expecting a plain Settings{} depend
// on.
class StandInSettingsTest : public ::testing::TestWithParam<SettingsCase> {
protected:
    ~StandInSettingsTest() override { ads::StandIns::Reset(); }
};

TEST_P(StandInSettingsTest, AssignmentsApplyWholeOrNotAtAll) {
    const SettingsCase& c = GetParam();
    std::string error;
    // Check must give the same verdict as Configure. Both write to the same error string, so the
    // emptiness test below holds an accepted assignment to leaving no message from either call.
    EXPECT_EQ(ads::StandIns::Check(c.assignment, error), c.ok) << error;
    EXPECT_EQ(ads::StandIns::Configure(c.assignment, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    // All six fields are compared, not just the ones assigned, so a flag that spills over into
    // another field fails the row.
    const ads::StandInSettings& s = ads::StandIns::Settings(c.network);
    EXPECT_EQ(s.loadSeconds, c.expected.loadSeconds);
    EXPECT_EQ(s.failLoad, c.expected.failLoad);
    EXPECT_EQ(s.failShow, c.expected.failShow);
    EXPECT_EQ(s.unsupported, c.expected.unsupported);
    EXPECT_EQ(s.stuck, c.expected.stuck);
    EXPECT_EQ(s.failClick, c.expected.failClick);
}

using Settings = ads::StandInSettings;

// Flags apply from left to right: in "failload,ok" the closing ok takes the failure back and
// leaves the defaults. Spaces around the name and the flags are allowed, an empty list is
// accepted, and a latency must be a whole, non-negative number, so "2s" is refused for its
// trailing letter.
INSTANTIATE_TEST_SUITE_P(
    Assignments, StandInSettingsTest,
    ::testing::Values(
        SettingsCase{"admob=latency:0.5,failload", true, "AdMob",
                     Settings{.loadSeconds = 0.5, .failLoad = true}},
        SettingsCase{" CirrusAds = unsupported ", true, "CirrusAds", Settings{.unsupported = true}},
        SettingsCase{"chartboost=failshow,stuck", true, "Chartboost",
                     Settings{.failShow = true, .stuck = true}},
        SettingsCase{"admob=failload,ok", true, "AdMob", Settings{}},
        SettingsCase{"admob=", true, "AdMob", Settings{}},
        // A bad flag anywhere leaves the network as it was, even the good flags before it.
        SettingsCase{"admob=failload,fast", false, "AdMob", Settings{}},
        SettingsCase{"admob=latency:-1", false, "AdMob", Settings{}},
        SettingsCase{"admob=latency:nan", false, "AdMob", Settings{}},
        SettingsCase{"admob=latency:2s", false, "AdMob", Settings{}},
        SettingsCase{"unity=failload", false, "AdMob", Settings{}},
        SettingsCase{"failload", false, "AdMob", Settings{}}));

// Records what is put on screen; the test closes it.
class FakeScreen final : public ads::AdScreen {
public:
    // Refuses a second advert while one is up and records nothing for it. The network's name is
    // copied before the presentation is moved into current; the other way round it would be read
    // from a moved-from object.
    bool Present(ads::AdPresentation p) override {
        if (showing) return false;
        shown.push_back(p.network);
        current = std::move(p);
        showing = true;
        return true;
    }
    bool IsShowing() const override { return showing; }
    // Needs an earlier accepted Present, which supplies onClosed. The flag is cleared first, so
    // the screen already counts as free while the callback runs.
    void Close(bool byWatchdog = false) {
        showing = false;
        current.onClosed(byWatchdog);
    }
    // Grows by one name for each accepted Present and is not emptied by Close, so a test can count
    // every show since it began.
    std::vector<std::string> shown;
    ads::AdPresentation current;
    bool showing = false;
};

// The constructor body runs once app and screen exist, and the destructor body runs before either
// is destroyed. The screen is therefore uninstalled and the settings reset while the app is still
// alive.
class StandInTest : public ::testing::Test {
protected:
    StandInTest() { ads::AdScreen::Install(screen); }
    ~StandInTest() override {
        ads::AdScreen::Install(nullptr);
        ads::StandIns::Reset();
    }
    // A failed ASSERT in here returns from this helper only; the calling test is marked as failed
    // but carries on.
    void Set(const char* assignment) {
        std::string error;
        ASSERT_TRUE(ads::StandIns::Configure(assignment, error)) << error;
    }

    wg::harness::HeadlessApp app;
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
};

TEST_F(StandInTest, AnAdMobLoadTakesItsLatencyAndAShowClosesOnceTheScreenDoes) {
    Set("admob=latency:0.5");
    ads::AdMobInterstitial ad("unit");
    int opened = 0, closed = 0;
    ad.OnAdOpening = [&](const std::string&) { ++opened; };
    ad.OnAdClosed = [&] { ++closed; };
    ad.LoadAd({});
    // The two steps bracket the half second: still waiting after 29 frames, loaded after 31. That
    // fits frames of 1/60 s, where 29 make about 0.483 s and 31 about 0.517 s.
    app.StepFrames(29);
    EXPECT_FALSE(ad.IsLoaded());
    app.StepFrames(2);
    ASSERT_TRUE(ad.IsLoaded());

    ad.Show();
    EXPECT_EQ(screen->shown, std::vector<std::string>{"AdMob"});
    EXPECT_EQ(opened, 0) << "notifications never arrive inside the call";
    app.StepFrames(2);
    EXPECT_EQ(opened, 1);
    screen->Close();
    // Closing the screen only queues the news; OnAdClosed runs on a later frame, like the opening
    // before it.
    EXPECT_EQ(closed, 0);
    app.StepFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad.IsLoaded()) << "an ad shows once";
}

TEST_F(StandInTest, ADestroyedOrReplacedAdHearsNothingMore) {
    Set("admob=latency:0,failload");
    int failures = 0;
    auto ad = std::make_unique<ads::AdMobInterstitial>("unit");
    ad->OnAdFailedToLoad = [&](const ads::AdMobLoadError&) { ++failures; };
    ad->LoadAd({});
    // The load is set to fail with no latency, so a failure is already due when the ad is
    // destroyed. The frames stepped below would deliver it if the ad's end did not cancel it.
    ad.reset();
    EXPECT_EQ(ads::AdMob::LiveInterstitials(), 0);
    app.StepFrames(3);
    EXPECT_EQ(failures, 0);
}

TEST_F(StandInTest, ChartboostCachesAsksBeforeShowingAndReportsTheDismissal) {
    Set("chartboost=latency:0");
    std::vector<std::string> heard;
    ads::Chartboost::didInitialize.Add([&](bool ok) { heard.push_back(ok ? "init" : "noinit"); });
    ads::Chartboost::shouldDisplayInterstitial.Add([&](const std::string&) {
        heard.push_back("should");
        return false;
    });
    ads::Chartboost::didDismissInterstitial.Add(
        [&](const std::string& at) { heard.push_back("dismiss " + at); });
    // Initialize is not called in this test: the first cache request brings the network up itself,
    // which is why "init" leads the list checked at the end.
    ads::Chartboost::CacheInterstitial(ads::CBLocation::Default);
    app.StepFrames(2);
    ASSERT_TRUE(ads::Chartboost::HasInterstitial(ads::CBLocation::Default));

    // A listener that answers no keeps the interstitial cached.
    ads::Chartboost::ShowInterstitial(ads::CBLocation::Default);
    EXPECT_TRUE(screen->shown.empty());
    EXPECT_TRUE(ads::Chartboost::HasInterstitial(ads::CBLocation::Default));

    // With no listener left to ask, the show goes ahead. This also explains why "should" is heard
    // once although ShowInterstitial is called twice.
    ads::Chartboost::shouldDisplayInterstitial.Clear();
    ads::Chartboost::ShowInterstitial(ads::CBLocation::Default);
    ASSERT_EQ(screen->shown.size(), 1u);
    screen->Close();
    app.StepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"init", "should", "dismiss Default"}));
    EXPECT_FALSE(ads::Chartboost::HasInterstitial(ads::CBLocation::Default));
}

TEST_F(StandInTest, AStuckAdNeverCompletesAndAFailedShowUsesTheAdUp) {
    Set("chartboost=latency:0,stuck");
    int dismissed = 0;
    std::vector<ads::CBImpressionError> failed;
    ads::Chartboost::didDismissInterstitial.Add([&](const std::string&) { ++dismissed; });
    ads::Chartboost::didFailToLoadInterstitial.Add(
        [&](const std::string&, ads::CBImpressionError e) { failed.push_back(e); });
    ads::Chartboost::CacheInterstitial(ads::CBLocation::Default);
    app.StepFrames(2);
    ads::Chartboost::ShowInterstitial(ads::CBLocation::Default);
    ASSERT_TRUE(screen->showing);
    EXPECT_FALSE(screen->current.completes);
    // Closes as the watchdog would. The stuck advert was presented with completes false, and even
    // after it leaves the screen no dismissal is reported.
    screen->Close(true);
    app.StepFrames(2);
    EXPECT_EQ(dismissed, 0);

    // The leading ok clears earlier flags, so stuck from the first half cannot colour this one.
    Set("chartboost=ok,latency:0,failshow");
    ads::Chartboost::CacheInterstitial(ads::CBLocation::Default);
    app.StepFrames(2);
    // The first show uses up the cached interstitial and fails with Internal; the second then
    // finds nothing cached and fails with NoAdFound. Neither reaches the screen, so the count of
    // shown adverts stays at the one from the first half.
    ads::Chartboost::ShowInterstitial(ads::CBLocation::Default);
    ads::Chartboost::ShowInterstitial(ads::CBLocation::Default);
    app.StepFrames(2);
    EXPECT_EQ(failed, (std::vector<ads::CBImpressionError>{ads::CBImpressionError::Internal,
                                                           ads::CBImpressionError::NoAdFound}));
    EXPECT_EQ(screen->shown.size(), 1u);
}

// Listens to everything Cirrus Ads says, as text.
class CirrusLog final : public ads::CirrusInitializationListener,
                        public ads::CirrusLoadListener,
                        public ads::CirrusShowListener {
public:
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(ads::CirrusInitializationError e, const std::string&) override {
        // Failures are logged by the error's name alone, without placement or message, so the
        // expected lists do not depend on wording.
        heard.push_back(std::string("initfail ") + ads::ToString(e));
    }
    void OnCirrusAdsAdLoaded(const std::string& id) override { heard.push_back("loaded " + id); }
    void OnCirrusAdsFailedToLoad(const std::string&, ads::CirrusLoadError e,
                                 const std::string&) override {
        heard.push_back(std::string("loadfail ") + ads::ToString(e));
    }
    void OnCirrusAdsShowFailure(const std::string&, ads::CirrusShowError e,
                                const std::string&) override {
        heard.push_back(std::string("showfail ") + ads::ToString(e));
    }
    void OnCirrusAdsShowStart(const std::string&) override { heard.push_back("start"); }
    void OnCirrusAdsShowClick(const std::string&) override { heard.push_back("click"); }
    void OnCirrusAdsShowComplete(const std::string&, ads::CirrusShowCompletionState s) override {
        heard.push_back(std::string("complete ") + ads::ToString(s));
    }
    // One list for all three listener interfaces, so a test can check the order of events across
    // initialising, loading and showing.
    std::vector<std::string> heard;
};

TEST_F(StandInTest, CirrusAdsInitialisesLoadsAndShowsByPlacement) {
    Set("cirrusads=latency:0");
    auto log = std::make_shared<CirrusLog>();
    ads::CirrusAds::Show("video", log);  // before initialising
    // The short id is refused with InvalidArgument. Stepping frames before the second call lets
    // that answer arrive first, and shows that a failed attempt does not bar a later one.
    ads::CirrusAds::Initialize("123", false, log);
    app.StepFrames(2);
    ads::CirrusAds::Initialize("1234567", false, log);
    app.StepFrames(2);
    ASSERT_TRUE(ads::CirrusAds::IsInitialized());
    // Show and Load are called in the same frame, yet the show is still answered NotReady, ahead
    // of the "loaded" that follows.
    ads::CirrusAds::Show("video", log);  // nothing loaded
    ads::CirrusAds::Load("video", log);
    app.StepFrames(2);
    ads::CirrusAds::Show("video", log);
    app.StepFrames(2);
    screen->current.onClicked();
    screen->Close();
    app.StepFrames(2);
    EXPECT_EQ(log->heard,
              (std::vector<std::string>{"showfail NotInitialized", "initfail InvalidArgument",
                                        "init", "showfail NotReady", "loaded video", "start",
                                        "click", "complete Completed"}));
}

TEST_F(StandInTest, AListenerThatIsGoneHearsNothing) {
    Set("cirrusads=latency:0");
    auto log = std::make_shared<CirrusLog>();
    ads::CirrusAds::Initialize("1234567", false, log);
    // Dropped while the answer is still pending. Initialisation must finish all the same, only
    // with nobody to tell.
    log.reset();
    app.StepFrames(2);  // must not reach the freed listener
    EXPECT_TRUE(ads::CirrusAds::IsInitialized());
}

TEST_F(StandInTest, AnUnsupportedNetworkFailsEveryCallLater) {
    Set("cirrusads=latency:0,unsupported");
    Set("chartboost=latency:0,unsupported");
    Set("admob=latency:0,unsupported");
    EXPECT_FALSE(ads::CirrusAds::IsSupported());
    std::vector<std::string> heard;
    ads::Chartboost::didInitialize.Add([&](bool ok) { heard.push_back(ok ? "init" : "noinit"); });
    ads::Chartboost::didFailToLoadInterstitial.Add(
        [&](const std::string&, ads::CBImpressionError) { heard.push_back("cbfail"); });
    ads::Chartboost::CacheInterstitial(ads::CBLocation::Default);
    ads::AdMobInterstitial ad("unit");
    ad.OnAdFailedToLoad = [&](const ads::AdMobLoadError& e) { heard.push_back(e.message); };
    ad.LoadAd({});
    // Even an outright refusal is not reported inside the call; the answers come with the frames
    // below, in the order in which the calls were made. The one Chartboost request yields two of
    // them, the failed start and then the failed load.
    EXPECT_TRUE(heard.empty());
    app.StepFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"noinit", "cbfail", "Platform not supported"}));
    EXPECT_TRUE(screen->shown.empty());
}

}  // namespace
