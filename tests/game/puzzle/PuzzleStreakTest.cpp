// The days-in-a-row of Today's Puzzle, as a table of entries and the streak they leave.
#include "game/puzzle/PuzzleStreak.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row: the puzzle numbers in the order they are entered, the number of the day the streak is
// read on, and the current and best runs expected.
struct StreakCase {
    const char* name;
    std::vector<int64_t> entered;
    int64_t today;
    int32_t current;
    int32_t best;
};

class PuzzleStreakTest : public testing::TestWithParam<StreakCase> {};

TEST_P(PuzzleStreakTest, CountsTheDaysInARow) {
    PuzzleStreak streak;
    // After returns the new streak, so each result is assigned back before the next entry; an
    // empty list leaves the default one.
    for (int64_t puzzle : GetParam().entered)
        streak = streak.After(puzzle);
    EXPECT_EQ(streak.CurrentOn(GetParam().today), GetParam().current);
    EXPECT_EQ(streak.best, GetParam().best);
}

// The rows' names become part of the test names, so they must be unique and without spaces. In
// ANewRunAfterAGap, 3 to 5 set the best at 3, and the missing 6 leaves 7 and 8 as a current run of
// 2.
INSTANTIATE_TEST_SUITE_P(
    Table, PuzzleStreakTest,
    testing::Values(StreakCase{"None", {}, 10, 0, 0}, StreakCase{"Today", {10}, 10, 1, 1},
                    StreakCase{"ThreeDaysUpToToday", {8, 9, 10}, 10, 3, 3},
                    StreakCase{"StillOnUntilTodayIsOver", {8, 9}, 10, 2, 2},
                    StreakCase{"BrokenByAMissedDay", {8, 9}, 11, 0, 2},
                    StreakCase{"ANewRunAfterAGap", {3, 4, 5, 7, 8}, 8, 2, 3},
                    StreakCase{"TheSameDayTwiceCountsOnce", {4, 4, 5}, 5, 2, 2},
                    StreakCase{"AnOlderPuzzleChangesNothing", {6, 7, 2}, 7, 2, 2},
                    StreakCase{"AClockGoneBackReadsNoStreak", {9}, 5, 0, 1}),
    [](const testing::TestParamInfo<StreakCase>& info) { return info.param.name; });

}  // namespace
