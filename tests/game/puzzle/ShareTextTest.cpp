// The text "Share" copies after Today's Puzzle, as a table: never a letter of a word.
#include "game/puzzle/ShareText.h"

#include <gtest/gtest.h>

namespace {

// The facts are filled by position: puzzle number, points, words found, words there were to find,
// and the length of the longest word found.
struct ShareCase {
    PuzzleShareFacts facts;
    const char* text;
};

class PuzzleShareTextTest : public testing::TestWithParam<ShareCase> {};

TEST_P(PuzzleShareTextTest, ReadsAsWritten) {
    EXPECT_EQ(PuzzleShareText(GetParam().facts), GetParam().text);
}

// The squares follow the last fact, one a letter: 6 gives six, 40 stops at ten, and 0 gives "No
// words" instead. A score of 1 reads "1 point", while 0 takes the plural.
INSTANTIATE_TEST_SUITE_P(
    Table, PuzzleShareTextTest,
    testing::Values(ShareCase{{15, 123, 12, 32, 6},
                              "Word Garden · Today's Puzzle #15\n123 points · 12/32 "
                              "words\n🟩🟩🟩🟩🟩🟩"},
                    ShareCase{
                        {1, 1, 1, 20, 3},
                        "Word Garden · Today's Puzzle #1\n1 point · 1/20 words\n🟩🟩🟩"},
                    ShareCase{{365, 0, 0, 51, 0},
                              "Word Garden · Today's Puzzle #365\n0 points · 0/51 words\nNo words"},
                    ShareCase{{2, 900, 99, 99, 40},
                              "Word Garden · Today's Puzzle #2\n900 points · 99/99 words\n"
                              "🟩🟩🟩🟩🟩🟩🟩🟩🟩🟩"}));

}  // namespace
