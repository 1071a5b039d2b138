/*
 * Checks the strip of words found so far, first as text built from plain lists, then in a running
 * round. Each accepted word joins at the front, and a new game must start with an empty strip.
 */
#include "game/round/FoundWordsStrip.h"

#include "engine/ui/Label.h"
#include "tests/game/round/GameSceneFixture.h"

namespace {

TEST(FoundWordsStripTextTest, NewestFirstWithPointsAndTheHiddenCounted) {
    const std::vector<std::string> words = {"dare", "range", "danger"};
    const std::vector<int32_t> points = {4, 6, 9};
    // Words and points are parallel lists, oldest first, and come out reversed. The no-break space
    // keeps a word and its points on one line.
    EXPECT_EQ(FoundWordsStrip::Text(words, points, 0),
              "<uppercase>danger</uppercase>\u00a0<color=#ffcc62>+9</color>   "
              "<uppercase>range</uppercase>\u00a0<color=#ffcc62>+6</color>   "
              "<uppercase>dare</uppercase>\u00a0<color=#ffcc62>+4</color>");
    // Hiding two of the three drops the oldest, "dare" and "range", and leaves "danger" with a
    // count of two.
    EXPECT_EQ(FoundWordsStrip::Text(words, points, 2),
              "<uppercase>danger</uppercase>\u00a0<color=#ffcc62>+9</color>   "
              "<color=#ffffffa0>+2\u00a0more</color>");
    EXPECT_EQ(FoundWordsStrip::Text({}, {}, 0), "");
}

class FoundWordsInRoundTest : public GameSceneTest {};

TEST_F(FoundWordsInRoundTest, ShowsEachAcceptedWordAndStartsEmptyNextRound) {
    OpenGame();
    const char* kStrip = "Canvas/Round/FoundWords";
    // A missing label yields "?", so it cannot pass for an empty strip.
    EXPECT_EQ(ui.LabelText(kStrip).value_or("?"), "");
    Submit("range");
    Submit("dear");
    app.StepFrames(2);
    const std::string shown = ui.LabelText(kStrip).value_or("?");
    EXPECT_LT(shown.find("DEAR"), shown.find("RANGE"));
    // The strip stays inside its own rectangle, under the buttons.
    const wg::ui::Label& label = *app.Find(kStrip)->GetComponent<wg::ui::Label>();
    // Half a unit is allowed for rounding in the text measurement.
    EXPECT_LE(label.TextBounds().height, label.GetTransform().rect.height + 0.5f);

    Board()->RoundEnd(false);
    ASSERT_TRUE(app.StepUntil([this] { return Hud()->EndPanelOpen(); }, 5));
    ASSERT_TRUE(ui.Click("Canvas/EndContainer/Buttons/NewGame"));
    app.StepFrames(40);
    EXPECT_EQ(ui.LabelText(kStrip).value_or("?"), "");
}

}  // namespace
