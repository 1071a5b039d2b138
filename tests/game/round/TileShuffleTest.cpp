#include <algorithm>

#include "engine/core/Input.h"
#include "tests/game/round/GameSceneFixture.h"

namespace {

class TileShuffleTest : public GameSceneTest {
protected:
    std::u16string StartLetters() const {
        std::u16string letters;
        for (const auto& tile : Board()->StartTiles())
            letters += tile->Letter();
        return letters;
    }
};

TEST_F(TileShuffleTest, FreeLettersChangePlacesAndPlacedOnesStay) {
    OpenGame();
    // "garden": place the g and the a, then shuffle the rest.
    Board()->StartTiles()[0]->OnClickTile();
    Board()->StartTiles()[1]->OnClickTile();
    const std::u16string before = StartLetters();
    ASSERT_TRUE(Board()->ShuffleStartTiles());
    const std::u16string after = StartLetters();
    EXPECT_EQ(after.substr(0, 2), u"ga");
    EXPECT_NE(after, before);
    std::u16string restBefore = before.substr(2), restAfter = after.substr(2);
    std::sort(restBefore.begin(), restBefore.end());
    std::sort(restAfter.begin(), restAfter.end());
    EXPECT_EQ(restAfter, restBefore);
    EXPECT_TRUE(Board()->StartTiles()[0]->ShowsDisabled());

    // The placed letters still spell on, and a shuffled tile gives its new letter.
    const char16_t third = Board()->StartTiles()[2]->Letter();
    Board()->StartTiles()[2]->OnClickTile();
    EXPECT_EQ(Board()->EndTiles()[2]->Letter(), third);
    // Sending a letter back returns it to the tile it came from.
    Board()->EndTiles()[2]->OnClickTile();
    EXPECT_EQ(Board()->StartTiles()[2]->Letter(), third);
    EXPECT_FALSE(Board()->StartTiles()[2]->ShowsDisabled());
}

TEST_F(TileShuffleTest, NothingToRearrangeWhenAllButOneLetterIsPlaced) {
    OpenGame();
    for (std::size_t i = 0; i + 1 < Board()->StartTiles().size(); ++i) {
        Board()->StartTiles()[i]->OnClickTile();
    }
    const std::u16string before = StartLetters();
    EXPECT_FALSE(Board()->ShuffleStartTiles());
    EXPECT_EQ(StartLetters(), before);
}

// The shuffle draws from a stream of its own: the numbers that deal start words and outfits
// afterwards are the ones they would have been without it.
TEST_F(TileShuffleTest, ShufflingLeavesTheGamesOwnDrawsAsTheyWere) {
    OpenGame();
    const int unshuffled = wg::Random::Range(0, 1 << 30);
    OpenGame();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Board()->ShuffleStartTiles());
    EXPECT_EQ(wg::Random::Range(0, 1 << 30), unshuffled);
}

TEST_F(TileShuffleTest, TheShuffleButtonRearrangesTheLetters) {
    OpenGame();
    const std::u16string before = StartLetters();
    ASSERT_TRUE(ui.Click("Canvas/Round/Board/Shuffle"));
    app.StepFrames(2);
    EXPECT_NE(StartLetters(), before);
}

}  // namespace
