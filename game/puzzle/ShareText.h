#pragma once
// What "Share" copies after a round of Today's Puzzle: the puzzle's number, the score, the words
// found out of the words possible and the longest word's length as a row of squares. No letter
// of any word, so a shared result gives nothing of the day's puzzle away.
#include <cstdint>
#include <string>

struct PuzzleShareFacts {
    int64_t puzzle = 0;
    int32_t score = 0;
    int32_t wordsFound = 0;
    int32_t wordsPossible = 0;
    int32_t longestWord = 0;  // letters of the longest word found; 0 when none was
};

// Three lines, UTF-8:
//   Word Garden · Today's Puzzle #15
//   123 points · 12/32 words
//   🟩🟩🟩🟩🟩🟩🟩 (one square a letter of the longest word; "No words" when none was
//   found)
std::string PuzzleShareText(const PuzzleShareFacts& facts);
