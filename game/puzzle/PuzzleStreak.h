#pragma once
// The run of consecutive days on which the player entered Today's Puzzle, counted by puzzle
// number (one a UTC day). Pure; the records keep it in the profile.
#include <cstdint>

struct PuzzleStreak {
    int64_t lastPuzzle = 0;  // the last puzzle entered; 0 for none
    int32_t current = 0;     // days in a row up to lastPuzzle
    int32_t best = 0;

    // The streak after entering `puzzle`: one more after the day before, the same again on the
    // same day, a new run of one after a gap (or a puzzle older than the last, as from a device
    // whose clock was wrong, which changes nothing).
    PuzzleStreak After(int64_t puzzle) const;
    // The run as it stands on `today`: unbroken while the last entry is today's or yesterday's.
    int32_t CurrentOn(int64_t today) const;
};
