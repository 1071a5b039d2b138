// Relaxed timing, played through the whole program: a player setting that stands the clock
// under menus and popups, lengthens timed rounds and keeps a rejection's reason up.
#include "engine/core/Current.h"
#include "game/core/ModalLayer.h"
#include "game/core/PlayerSettings.h"
#include "game/menus/MenuController.h"
#include "tests/e2e/RoundWorld.h"

namespace {

using G = StaticData::GAMETYPE;

class RelaxedTiming : public RoundWorld {
protected:
    // Waits 60 frames after the toggle, so callers measure with the menu fully open or fully
    // closed; the round's clock may still move during that wait.
    void OpenSettings(bool open) {
        wg::Current<MenuController>::Get()->OnMenu(MenuController::kSettingsMenu, open);
        app.StepFrames(60);  // past the fade
    }
    // Counts active direct children of the HUD only, so a message that is present but switched off
    // is not counted.
    int FailMessagesShowing() const {
        int count = 0;
        for (const auto& child : app.Find("Canvas/HUD")->Children())
            count += child->Name() == "FailMessagePrefab" && child->ActiveSelf() ? 1 : 0;
        return count;
    }
};

TEST_F(RelaxedTiming, OffTheMenuRunsTheClockOnTheClockStandsForTheMenuAndLastsLonger) {
    for (const bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "the game's own rules");
        PlayerSettings::SetRelaxedTiming(relaxed);
        OpenGame(G::RapidFire);
        // Relaxed stretches the 18 second round by half, to 27.
        const float full = relaxed ? 18.0f * 1.5f : 18.0f;
        EXPECT_FLOAT_EQ(Score()->GameDuration(), full);
        const float before = Score()->GameTimeRemaining();
        OpenSettings(true);
        app.StepFrames(5 * 60);
        const float underMenu = before - Score()->GameTimeRemaining();
        if (relaxed) {
            EXPECT_LT(underMenu, 0.6f);  // at most the opening fade
        } else {
            // The 60 frames in OpenSettings and the 300 here make about 6 seconds, so more than 5
            // must have gone.
            EXPECT_GT(underMenu, 5.0f);
        }
        OpenSettings(false);
        const float afterMenu = Score()->GameTimeRemaining();
        app.StepFrames(60);
        // 60 frames are one second of play, so under either setting the clock must run at normal
        // speed once the menu is gone.
        EXPECT_NEAR(afterMenu - Score()->GameTimeRemaining(), 1.0f, 0.05f);
    }
}

TEST_F(RelaxedTiming, AnAdvertStandsTheClockForEveryone) {
    OpenGame(G::Normal);
    const float before = Score()->GameTimeRemaining();
    {
        // Held only to the closing brace. The setting is left alone here, and the later check
        // still measures from `before`, so the 3 seconds under the advert must cost nothing.
        const ModalLayer::Hold advert = HoldModal(Modal::Advert);
        app.StepFrames(3 * 60);
        EXPECT_FLOAT_EQ(Score()->GameTimeRemaining(), before);
    }
    app.StepFrames(60);
    EXPECT_NEAR(before - Score()->GameTimeRemaining(), 1.0f, 0.05f);
}

// Turned on or off in the middle of a round, what is left stretches or shrinks at once.
TEST_F(RelaxedTiming, ChangingTheSettingMidRoundScalesWhatIsLeft) {
    OpenGame(G::Normal);
    app.StepFrames(15 * 60);
    const float left = Score()->GameTimeRemaining();
    PlayerSettings::SetRelaxedTiming(true);
    // A step of zero time lets the round pick up the new setting without the clock moving: about
    // 60 seconds left become 90, and the 75 second round becomes 112.5.
    app.Step(0);
    EXPECT_NEAR(Score()->GameTimeRemaining(), left * 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(Score()->GameDuration(), 75.0f * 1.5f);
    PlayerSettings::SetRelaxedTiming(false);
    app.Step(0);
    EXPECT_NEAR(Score()->GameTimeRemaining(), left, 0.01f);
}

TEST_F(RelaxedTiming, ARejectionsReasonStaysUntilTheNextAction) {
    for (const bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "the game's own rules");
        PlayerSettings::SetRelaxedTiming(relaxed);
        OpenGame(G::Practice);
        Press(wg::Key::Letter, Board()->SelectedWord()[0]);
        Press(wg::Key::Enter);  // one letter: too short
        app.StepFrames(2);
        // Both passes must first show the message, or the later count of 0 under the game's own
        // rules would prove nothing.
        ASSERT_EQ(FailMessagesShowing(), 1);
        app.StepFrames(5 * 60);
        EXPECT_EQ(FailMessagesShowing(), relaxed ? 1 : 0);
        // The next action: with relaxed timing on, this is what takes the message down.
        Press(wg::Key::Backspace);
        app.StepFrames(60);
        EXPECT_EQ(FailMessagesShowing(), 0);
    }
}

}  // namespace
