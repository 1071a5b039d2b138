// The game scene on the screen shapes players have: the reference portrait, a tall phone and a
// square tablet. Everything the round needs is on screen, inside the output and clear of the
// other controls.
#include <filesystem>

#include "game/autoplay/WordFinder.h"
#include "tests/e2e/RoundWorld.h"
#include "tests/e2e/ScreenRects.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct Shape {
    const char* name;
    wg::ScreenSize size;
};

class ScreenShapesTest : public RoundWorld, public testing::WithParamInterface<Shape> {
protected:
    ScreenShapesTest() { app.Platform().SetSize(GetParam().size); }
};

TEST_P(ScreenShapesTest, EverythingTheRoundNeedsIsOnScreen) {
    OpenGame();
    app.StepFrames(2);
    const wg::ScreenSize screen = GetParam().size;
    const char* paths[] = {"Canvas/HUD/TopBar/Time",       "Canvas/HUD/TopBar/Score",
                           "Canvas/HUD/TopBar/Settings",   "Canvas/Round/Board",
                           "Canvas/Round/Controls/Submit", "Canvas/Round/Controls/Clear"};
    std::vector<wg::Rect> rects;
    for (const char* path : paths) {
        wg::GameObject* object = app.Find(path);
        ASSERT_NE(object, nullptr) << path;
        rects.push_back(OnScreen(*object));
        EXPECT_TRUE(Inside(rects.back(), screen)) << path;
    }
    EXPECT_FALSE(Overlap(rects[3], rects[4])) << "board and submit";
    EXPECT_FALSE(Overlap(rects[0], rects[3])) << "clock and board";
    for (const auto& tile : Board()->StartTiles()) {
        EXPECT_TRUE(Inside(OnScreen(tile->GetGameObject()), screen));
    }
    ui.Screenshot(wg::test::OutputFolder("screens") /
                  (std::string("game-") + GetParam().name + ".png"));
}

// Practice's End button stands where the clock was: on screen and clear of the rest of the bar.
TEST_P(ScreenShapesTest, ThePracticeEndButtonIsOnScreenAndClearOfTheBar) {
    OpenGame(StaticData::GAMETYPE::Practice);
    app.StepFrames(2);
    wg::GameObject* end = app.Find("Canvas/HUD/TopBar/End");
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->ActiveInHierarchy());
    const wg::Rect endRect = OnScreen(*end);
    EXPECT_TRUE(Inside(endRect, GetParam().size));
    for (const char* other : {"Canvas/HUD/TopBar/Score", "Canvas/HUD/TopBar/Settings",
                              "Canvas/HUD/Mode", "Canvas/Round/Board"}) {
        wg::GameObject* object = app.Find(other);
        ASSERT_NE(object, nullptr) << other;
        EXPECT_FALSE(Overlap(endRect, OnScreen(*object))) << other;
    }
}

// Shuffle and hint on the board's upper corners, the hint's price badge with it: on screen and
// clear of both rows of tiles, of Clear and Submit, of the found words and of the bar above.
TEST_P(ScreenShapesTest, TheCornerButtonsCoverNothingTheRoundNeeds) {
    OpenGame();
    app.StepFrames(2);
    std::vector<wg::Rect> needed;
    for (const auto* row : {&Board()->StartTiles(), &Board()->EndTiles()}) {
        for (const auto& tile : *row)
            needed.push_back(OnScreen(tile->GetGameObject()));
    }
    for (const char* path : {"Canvas/Round/Controls/Submit", "Canvas/Round/Controls/Clear",
                             "Canvas/Round/FoundWords", "Canvas/HUD/TopBar", "Canvas/HUD/Mode"}) {
        wg::GameObject* object = app.Find(path);
        ASSERT_NE(object, nullptr) << path;
        needed.push_back(OnScreen(*object));
    }
    for (const char* path : {"Canvas/Round/Board/Shuffle", "Canvas/Round/Board/Hint",
                             "Canvas/Round/Board/Hint/Price"}) {
        wg::GameObject* button = app.Find(path);
        ASSERT_NE(button, nullptr) << path;
        const wg::Rect r = OnScreen(*button);
        EXPECT_TRUE(Inside(r, GetParam().size)) << path;
        for (std::size_t i = 0; i < needed.size(); ++i)
            EXPECT_FALSE(Overlap(r, needed[i])) << path << " covers element " << i;
    }
}

// The combo badge grows with the streak and its number pulses at each word; at no frame of a
// long streak does either reach the score's pill.
TEST_P(ScreenShapesTest, TheComboBadgeStaysClearOfTheScoreAsItGrowsAndPulses) {
    OpenGame(StaticData::GAMETYPE::Combos);
    const auto words = FindWordsIn(Board()->SelectedWord(), *StaticData::WORD_HASH);
    ASSERT_GE(words.size(), 14u);
    wg::GameObject* score = app.Find("Canvas/HUD/TopBar/Score");
    wg::GameObject* badge = app.Find("Canvas/HUD/TopBar/Combo");
    wg::GameObject* number = app.Find("Canvas/HUD/TopBar/Combo/Label");
    ASSERT_TRUE(score && badge && number);
    float largest = 0;
    for (std::size_t i = 0; i < 14 && i < words.size(); ++i) {
        for (char c : words[i])
            Press(wg::Key::Letter, c);
        Press(wg::Key::Enter);
        for (int frame = 0; frame < 30; ++frame) {
            app.Step();
            const wg::Rect pill = OnScreen(*score);
            EXPECT_FALSE(Overlap(OnScreen(*badge), pill)) << "word " << i << " frame " << frame;
            EXPECT_FALSE(Overlap(OnScreen(*number), pill)) << "word " << i << " frame " << frame;
            largest = std::max(largest, badge->GetTransform().localScale.x);
        }
    }
    EXPECT_GT(largest, 0.99f) << "the streak reached the badge's full size";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         testing::Values(Shape{"Portrait", {1080, 1920}},
                                         Shape{"TallPhone", {1080, 2400}},
                                         Shape{"SquareTablet", {1536, 2048}},
                                         Shape{"Square", {1600, 1600}},
                                         Shape{"SmallPhone", {720, 1280}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
