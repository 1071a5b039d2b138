/*
 * Plays through the records menu as a player would: rounds are recorded first, then the menu is
 * opened from the level select, its labels and chart are read by path, and the mode arrows and the
 * close button are clicked. The waits leave the panel time to open and close.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/progression/Records.h"
#include "game/progression/ScoreChart.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class RecordsMenu : public FlowTest {
protected:
    RecordsMenu() : ui(app) {}
    // Text of a figure's row; a missing row reads as "?", so the comparison fails with a readable
    // message.
    std::string Value(const char* row) {
        return ui.LabelText(std::string(kPanel) + "/" + row + "/Value").value_or("?");
    }
    static constexpr const char* kPanel = "SceneController/MenuCanvas/Menus/Records/Panel";
    wg::harness::UiDriver ui;
};

TEST_F(RecordsMenu, OpensFromTheLevelSelectWithTheModesFiguresAndStepsThroughTheModes) {
    wg::DateTime today = wg::Clock::Now();
    // Two rounds with 2 + 1 words make the 1.5 words per round expected below.
    Records::RecordRound("Normal", 150, {{"garden", 40}, {"gardens", 52}}, today);
    Records::RecordRound("Normal", 90, {{"den", 9}}, today);
    Records::RecordRound("RapidFire", 33, {}, today);
    Open("levelselect");
    Wait(0.5);
    ASSERT_TRUE(ui.Click("Canvas/Records"));
    Wait(1.0);
    EXPECT_TRUE(IsModalUp());
    EXPECT_EQ(ui.LabelText(std::string(kPanel) + "/Mode/Title"), "Normal");
    EXPECT_EQ(Value("Games played"), "2");
    EXPECT_EQ(Value("Best score"), "150");
    EXPECT_EQ(Value("Best word"), "GARDENS  52");
    EXPECT_EQ(Value("Words per round"), "1.5");
    EXPECT_EQ(ui.LabelText(std::string(kPanel) + "/Streak"), "Days played in a row: 1   Best: 1");
    auto* chart = app.Find(std::string(kPanel) + "/Chart")->GetComponent<ScoreChart>();
    ASSERT_NE(chart, nullptr);
    // One bar per recorded round, oldest first: 150 stands taller than 90, and the third bar stays
    // hidden.
    EXPECT_TRUE(chart->bars[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(chart->bars[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(chart->bars[2]->GetGameObject().ActiveSelf());
    EXPECT_GT(chart->bars[0]->GetGameObject().GetTransform().sizeDelta.y,
              chart->bars[1]->GetGameObject().GetTransform().sizeDelta.y);

    ASSERT_TRUE(ui.Click(std::string(kPanel) + "/Mode/Previous"));  // wraps to the last mode
    EXPECT_EQ(ui.LabelText(std::string(kPanel) + "/Mode/Title"), "Daily Word");
    EXPECT_EQ(Value("Games played"), "0");
    // A mode without rounds shows a dash where there is no word to name.
    EXPECT_EQ(Value("Best word"), "-");
    ASSERT_TRUE(ui.Click(std::string(kPanel) + "/Mode/Previous"));
    EXPECT_EQ(ui.LabelText(std::string(kPanel) + "/Mode/Title"), "Rapid Fire");
    EXPECT_EQ(Value("Best score"), "33");

    ASSERT_TRUE(ui.Click(std::string(kPanel) + "/Close"));
    Wait(1.0);
    EXPECT_FALSE(IsModalUp());
}

}  // namespace
