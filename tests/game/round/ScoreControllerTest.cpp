#include <chrono>
#include <memory>

#include "engine/core/Clock.h"
#include "tests/game/round/RoundFixture.h"

namespace {

using G = StaticData::GAMETYPE;
using namespace std::chrono_literals;

class ScoreClockTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        previousClock = wg::Clock::SetSource(wall);
    }
    void TearDown() override {
        wg::Clock::SetSource(previousClock);
        RoundTest::TearDown();
    }
    // Focus goes away for `away` with no frames running meanwhile.
    void LeaveFor(std::chrono::milliseconds away) {
        app.GetEngine().NotifyFocusChanged(false);
        wall->Advance(away);
        app.GetEngine().NotifyFocusChanged(true);
    }

    std::shared_ptr<wg::ManualClockSource> wall =
        std::make_shared<wg::ManualClockSource>(wg::SystemTime{} + 1000h);
    std::shared_ptr<wg::WallClockSource> previousClock;
};

TEST_F(ScoreClockTest, EachModeSetsItsClockAndTheRoundEndsAtZero) {
    for (const auto& [mode, seconds] : {std::pair{G::Normal, 75.0f},
                                        {G::Combos, 45.0f},
                                        {G::RapidFire, 18.0f},
                                        {G::DailyWord, 90.0f}}) {
        StaticData::GAMETYPE_SELECTED = mode;
        ScoreController controller;
        controller.Initialize();
        EXPECT_EQ(controller.GameTimeRemaining(), seconds);
        EXPECT_EQ(controller.GameDuration(), seconds);
    }
    StartRound(G::RapidFire);
    Score()->Initialize();  // from a full clock, without the scene's first frame
    // A quarter second per frame: the clock reaches exactly zero on frame 72.
    app.StepFrames(71, 0.25);
    EXPECT_FALSE(StaticData::IS_PAUSED);
    EXPECT_FLOAT_EQ(Score()->GameTimeRemaining(), 0.25f);
    app.Step(0.25);
    EXPECT_TRUE(StaticData::IS_PAUSED);
    const float atEnd = Score()->GameTimeRemaining();
    app.StepFrames(10, 0.25);
    EXPECT_EQ(Score()->GameTimeRemaining(), atEnd);
}

TEST_F(ScoreClockTest, RapidFireWordsBuyThreeSeconds) {
    ScriptDeal(0);
    StartRound(G::RapidFire);
    app.StepFrames(17 * 4, 0.25);  // 1 second left
    Spell("range");
    Board()->OnSubmitWord();
    EXPECT_NEAR(Score()->GameTimeRemaining(), 4.0f, 0.02f);
    // 1.5 x the letter sum of range (6), times 2 for five letters
    EXPECT_EQ(Score()->ScoresSubmitted(), std::vector<int32_t>{18});
}

TEST_F(ScoreClockTest, ComboRisesWithWordsAndDecaysStepByStep) {
    ScriptDeal(0);
    StartRound(G::Combos);
    EXPECT_EQ(Score()->NumCombos(), 1);
    for (const char* word : {"dare", "dear", "read"}) {
        Spell(word);
        Board()->OnSubmitWord();
    }
    EXPECT_EQ(Score()->NumCombos(), 4);
    // dare, dear and read score 5 x 1.5 with combo factors 1, 1.25 and 1.5
    EXPECT_EQ(Score()->ScoresSubmitted(), (std::vector<int32_t>{7, 9, 11}));

    const auto combosAfter = [&](double seconds) {
        app.StepFrames(static_cast<int>(seconds * 10), 0.1);
        return Score()->NumCombos();
    };
    EXPECT_EQ(combosAfter(4.9), 4);
    EXPECT_EQ(combosAfter(0.2), 3);  // the 5-second window ran out
    EXPECT_EQ(combosAfter(2.4), 3);
    EXPECT_EQ(combosAfter(0.2), 2);  // 2.5 seconds later
    EXPECT_EQ(combosAfter(2.7), 1);
    EXPECT_EQ(combosAfter(10), 1);
}

TEST_F(ScoreClockTest, TimeAwayIsTakenOffTheClock) {
    StartRound(G::Normal);
    Score()->Initialize();
    app.StepFrames(250, 0.1);  // 50 seconds left
    ASSERT_NEAR(Score()->GameTimeRemaining(), 50, 0.01f);
    LeaveFor(30s);
    EXPECT_NEAR(Score()->GameTimeRemaining(), 20, 0.01f);

    // Frames that ran while away are not charged twice.
    app.GetEngine().NotifyFocusChanged(false);
    app.StepFrames(50, 0.1);
    wall->Advance(8s);
    app.GetEngine().NotifyFocusChanged(true);
    EXPECT_NEAR(Score()->GameTimeRemaining(), 12, 0.01f);

    // Regaining focus without having lost it changes nothing.
    app.GetEngine().NotifyFocusChanged(true);
    EXPECT_NEAR(Score()->GameTimeRemaining(), 12, 0.01f);
}

TEST_F(ScoreClockTest, ALongAbsenceDropsSeveralComboLevels) {
    ScriptDeal(0);
    StartRound(G::Combos);
    for (const char* word : {"dare", "dear", "read", "range", "anger"}) {
        Spell(word);
        Board()->OnSubmitWord();
    }
    ASSERT_EQ(Score()->NumCombos(), 6);
    app.StepFrames(10, 0.1);  // 4 seconds of window left
    LeaveFor(12s);
    EXPECT_EQ(Score()->NumCombos(), 3);
    EXPECT_NEAR(Score()->ComboTime(), -0.2f, 0.01f);
    app.Step(0.01);
    EXPECT_EQ(Score()->NumCombos(), 2);
}

}  // namespace
