// A practice round in the real game scene: no clock, an End button where the clock was, the
// same scoring, and an end panel with its missed words that credits and records nothing.
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "game/core/Modes.h"
#include "game/progression/Records.h"
#include "game/round/RoundTexts.h"
#include "tests/game/round/GameSceneFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using G = StaticData::GAMETYPE;
constexpr const char* kEnd = "Canvas/HUD/TopBar/End";
constexpr const char* kClock = "Canvas/HUD/TopBar/Time";

class PracticeRoundTest : public GameSceneTest {
protected:
    bool Shown(const char* path) {
        wg::GameObject* object = app.Find(path);
        return object && object->ActiveInHierarchy();
    }
    static std::string LineText(const wg::GameObject& line) {
        return line.Find("Word")->GetComponent<wg::ui::Label>()->VisibleText();
    }
    bool WaitForPanel() {
        return app.StepUntil([this] { return Hud()->EndPanelOpen(); }, 5);
    }
};

TEST_F(PracticeRoundTest, OnlyTheEndButtonEndsItAndNothingIsCreditedOrRecorded) {
    OpenGame(G::Practice);
    EXPECT_TRUE(Shown(kEnd));
    EXPECT_FALSE(Shown(kClock));
    Submit("danger");
    Submit("dear");
    const int32_t score = Score()->GameScore();
    EXPECT_GT(score, 0) << "scored as in any mode";

    // Ten minutes on, the round still runs and never sounds the low-time warning.
    app.StepFrames(1200, 0.5);
    EXPECT_FALSE(StaticData::IS_PAUSED);
    EXPECT_FALSE(app.Find("Canvas/EndContainer")->ActiveSelf());
    EXPECT_FALSE(Hud()->timerLowAudioSrc->IsPlaying());

    // A second End once the round is over (a tap that slips through) opens no second panel.
    ASSERT_TRUE(ui.Click(kEnd));
    Score()->EndRound();
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/Title"), RoundTexts::kPracticeEndTitle);
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/Score"), std::to_string(score));
    EXPECT_TRUE(Shown("Canvas/EndContainer/Results/PracticeNote"));
    EXPECT_FALSE(Shown("Canvas/EndContainer/Results/CoinsColumn"));
    EXPECT_EQ(Hud()->SubmittedWordSpawns().size(), 2u);
    ASSERT_FALSE(Hud()->MissedWordSpawns().empty());
    EXPECT_EQ(LineText(*Hud()->MissedWordSpawns().front()), "You missed 5");
    EXPECT_TRUE(Played("CHEER"));

    app.StepFrames(120);
    EXPECT_FALSE(Played("COIN ADD"));
    EXPECT_EQ(Score()->CoinsEarned(), 0);
    EXPECT_EQ(Score()->XpEarned(), 0);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 0);
    EXPECT_EQ(PlayerData::GetXPTotal(), 0);
    for (const ModeInfo& mode : kModes) {
        EXPECT_EQ(Records::ForMode(mode.name).games, 0) << mode.name;
    }
    EXPECT_EQ(Records::Streak().current, 0);

    ui.Screenshot(wg::test::OutputFolder("screens") / "endpanel-practice.png");
}

TEST_F(PracticeRoundTest, ANewGameIsAnotherPracticeRound) {
    OpenGame(G::Practice);
    Submit("danger");
    ASSERT_TRUE(ui.Click(kEnd));
    ASSERT_TRUE(WaitForPanel());
    ASSERT_TRUE(ui.Click("Canvas/EndContainer/Buttons/NewGame"));
    app.StepFrames(40);
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, G::Practice);
    EXPECT_FALSE(StaticData::IS_PAUSED);
    EXPECT_TRUE(Shown(kEnd));
    EXPECT_FALSE(Shown(kClock));
    EXPECT_EQ(ui.LabelText("Canvas/HUD/TopBar/Score/Label"), "0");

    // The panel of the second round is a practice one too, cleared of the first's words.
    ClearPlays();
    ASSERT_TRUE(ui.Click(kEnd));
    ASSERT_TRUE(WaitForPanel());
    EXPECT_TRUE(Hud()->SubmittedWordSpawns().empty());
    EXPECT_TRUE(Shown("Canvas/EndContainer/Results/PracticeNote"));
    EXPECT_TRUE(Played("CHALLENGE LOSE")) << "no words found";
    EXPECT_EQ(ui.LabelText("Canvas/EndContainer/Results/Title"), "YOU THERE?");
}

TEST_F(PracticeRoundTest, TimedModesKeepTheirClockAndHaveNoEndButton) {
    for (G mode : {G::Normal, G::Combos, G::RapidFire, G::DailyWord}) {
        OpenGame(mode);
        EXPECT_TRUE(Shown(kClock)) << FindMode(mode)->name;
        EXPECT_FALSE(Shown(kEnd)) << FindMode(mode)->name;
    }
}

}  // namespace
