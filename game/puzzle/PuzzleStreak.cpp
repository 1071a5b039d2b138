/*
 * Works on copies and puzzle numbers alone: neither method changes the streak it is called on.
 */
#include "game/puzzle/PuzzleStreak.h"

#include <algorithm>

PuzzleStreak PuzzleStreak::After(int64_t puzzle) const {
    if (puzzle <= lastPuzzle) return *this;
    PuzzleStreak next = *this;
    // With lastPuzzle 7 and current 3, entering 8 gives 4, while entering 9 starts again at 1.
    next.current = lastPuzzle > 0 && puzzle == lastPuzzle + 1 ? current + 1 : 1;
    next.lastPuzzle = puzzle;
    next.best = std::max(best, next.current);
    return next;
}

int32_t PuzzleStreak::CurrentOn(int64_t today) const {
    return lastPuzzle > 0 && today - lastPuzzle <= 1 && today >= lastPuzzle ? current : 0;
}
