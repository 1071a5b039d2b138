// The interstitial as the player meets it: over everything, taking every tap, the music ducked
// under it, a countdown before its close button, and the game exactly as it was afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"
#include "game/menus/MenuController.h"
#include "tests/game/menus/AdFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

// At namespace scope because the scene builder and its click handler are captureless lambdas,
// which can reach a global but no fixture member.
int gTapsBelow = 0;

class InterstitialTest : public AdTest {
protected:
    InterstitialTest() {
        // The counter outlives each test's fixture, so a count left by an earlier test would break
        // the exact comparisons.
        gTapsBelow = 0;
        // A button filling the screen under the advert.
        app.Scenes().Register("board", [](wg::Scene&) {
            BuildAdController();
            wg::GameObject& canvas = wg::ui::CreateCanvas("Canvas");
            wg::ui::ButtonDef below;
            below.rect = wg::ui::RectDef::Stretch();
            below.label.text = "below";
            below.onClick = [] { ++gTapsBelow; };
            wg::ui::CreateButton(canvas, "Below", below);
        });
        app.LoadScene("board");
        Wait(3.2);
    }
    const wg::MixerGroupSettings& Music() {
        return wg::AudioSystem::Current().Mixer().Group(wg::MixerGroup::Music);
    }
};

TEST_F(InterstitialTest, TakesEveryTapDucksTheMusicAndCountsDownToItsCloseButton) {
    // A tap that does land comes first; without it, a count that stays at 1 under the advert would
    // prove nothing.
    ASSERT_TRUE(ui.Click("Canvas/Below"));
    ASSERT_EQ(gTapsBelow, 1);
    Request(5);
    ASSERT_TRUE(Interstitial::Current);
    EXPECT_TRUE(IsModalUp(Modal::Advert)) << "the board's keys wait it out too";
    // The label reads as whole seconds rounded up: with half a second gone 4.5 remain and it says
    // 5, and three seconds later 1.5 remain and it says 2. The last wait brings the total to 5.1
    // s, just past the end of the count.
    Wait(0.5);
    EXPECT_EQ(ui.LabelText("Interstitial/Countdown/Seconds"), "5");
    EXPECT_FALSE(Interstitial::Current->CloseOffered());
    EXPECT_LT(Music().gain, 0.5f);
    EXPECT_EQ(wg::AudioSystem::Current().Mixer().Group(wg::MixerGroup::Effects).gain, 1.0f);

    ui.ClickAt(*ui.Center("Canvas/Below"));  // lands on the advert
    EXPECT_EQ(gTapsBelow, 1);
    Wait(3);
    EXPECT_EQ(ui.LabelText("Interstitial/Countdown/Seconds"), "2");
    EXPECT_FALSE(Interstitial::Current->CloseOffered());
    Wait(1.6);
    EXPECT_TRUE(Interstitial::Current->CloseOffered());

    EXPECT_TRUE(ui.Screenshot(wg::test::OutputFolder("screens") / "interstitial.png"));

    ASSERT_TRUE(ui.Click("Interstitial/AdClose"));
    app.StepFrames(2);
    EXPECT_FALSE(Interstitial::Current);
    EXPECT_FALSE(IsModalUp());
    // The music gets a second to return, and then both gains must equal 1 exactly, so a ramp that
    // stops just short fails.
    Wait(1);
    EXPECT_EQ(Music().gain, 1.0f) << "the mix is back where it was";
    EXPECT_EQ(Music().highFrequencyGain, 1.0f);
    ASSERT_TRUE(ui.Click("Canvas/Below"));
    EXPECT_EQ(gTapsBelow, 2);
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

// The keyboard meets the advert as a tap does: nothing under it is reachable, its close button
// only once offered.
TEST_F(InterstitialTest, TabReachesOnlyTheAdvertAndItsOfferedClose) {
    auto& focus = wg::ui::EventSystem::Current()->Focus();
    // Gives an empty name when nothing has focus, so a lost focus fails the comparison instead of
    // dereferencing null.
    const auto focused = [&] {
        wg::Component* c = focus.Focused();
        return c ? c->GetGameObject().Name() : std::string();
    };
    Request(5);
    ASSERT_TRUE(Interstitial::Current);
    Wait(0.5);
    ui.Key({wg::Key::Tab});
    EXPECT_EQ(focused(), "Advert");
    ui.Key({wg::Key::Tab});
    EXPECT_EQ(focused(), "Advert") << "no close yet, and nothing below";
    Wait(Interstitial::kCloseAfterSeconds);
    ASSERT_TRUE(Interstitial::Current->CloseOffered());
    ui.Key({wg::Key::Tab});
    ASSERT_EQ(focused(), "AdClose");
    ui.Key({wg::Key::Enter});
    app.StepFrames(2);
    EXPECT_FALSE(Interstitial::Current);
    // Enter was meant for the close button; a count above 0 would mean the key press also reached
    // the board.
    EXPECT_EQ(gTapsBelow, 0);
    ui.Key({wg::Key::Tab});
    EXPECT_EQ(focused(), "Below");
}

TEST_F(InterstitialTest, AStuckAdvertIsClosedByTheWatchdogAndTheGameGoesOn) {
    Set("chartboost", "latency:0,stuck");
    Request(5);
    ASSERT_TRUE(Interstitial::Current);
    // The two waits bracket the limit: one second short of it the advert must still be up, and 1.1
    // s later, a tenth past it, gone.
    Wait(Interstitial::kWatchdogSeconds - 1);
    ASSERT_TRUE(Interstitial::Current);
    EXPECT_FALSE(Interstitial::Current->CloseOffered()) << "a stuck advert never offers it";
    EXPECT_TRUE(IsModalUp(Modal::Advert));
    Wait(1.1);
    EXPECT_FALSE(Interstitial::Current);
    EXPECT_FALSE(IsModalUp(Modal::Advert));
    // Exactly one warning, so a watchdog that fires again on a later frame fails. The dismissal
    // entry checked next must not appear for a forced close.
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Warning,
                               "Interstitial from Chartboost did not complete in 30 s"),
              1u);
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Info, "CbDidDismissInterstitial"), 0u);
    ASSERT_TRUE(ui.Click("Canvas/Below"));
    EXPECT_EQ(gTapsBelow, 1);
    // The next due request shows again.
    Set("chartboost", "ok,latency:0");
    Request(5);
    app.StepFrames(2);
    Request(5);
    EXPECT_TRUE(Interstitial::Current);
}

}  // namespace
