#pragma once
// The daily puzzle's calendar: one puzzle for each UTC day, numbered from the first day on
// (puzzle 1 is that day's), a new one at every UTC midnight.
#include <cstdint>
#include <string>

#include "server/cloud/DailyReward.h"

namespace wg::server {

// 2027-01-01, in days since the Unix epoch: puzzle 1.
constexpr int64_t kPuzzleFirstDay = 20819;
// A round begun before midnight may be sent this long after it, for the puzzle it was played
// on: the round lasts 90 seconds and its answer may be retried.
constexpr int64_t kPuzzleLateEntryMs = 10 * 60 * 1000;

inline int64_t PuzzleNumber(int64_t utcDay) {
    return utcDay - kPuzzleFirstDay + 1;
}
inline int64_t PuzzleDay(int64_t puzzleNumber) {
    return puzzleNumber + kPuzzleFirstDay - 1;
}
// Whole seconds, rounded up, until the next UTC midnight.
inline int64_t SecondsUntilNextPuzzle(int64_t nowMs) {
    const int64_t next = (UtcDay(nowMs) + 1) * MS_PER_DAY;
    return (next - nowMs + 999) / 1000;
}
// The day as "YYYY-MM-DD" (the proleptic Gregorian calendar), the text the day's word is keyed
// by.
std::string DayText(int64_t utcDay);

}  // namespace wg::server
