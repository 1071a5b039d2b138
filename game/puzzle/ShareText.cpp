#include "game/puzzle/ShareText.h"

#include "game/round/StartWordDeal.h"

namespace {

constexpr const char* kSquare = "\xF0\x9F\x9F\xA9";  // U+1F7E9 LARGE GREEN kSquare
constexpr const char* kDot = " \xC2\xB7 ";           // " · "

std::string Plural(int32_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string PuzzleShareText(const PuzzleShareFacts& facts) {
    std::string text = std::string("Word Garden") + kDot + "Today's Puzzle #" +
                       std::to_string(facts.puzzle) + "\n";
    text += Plural(facts.score, "point", "points") + kDot + std::to_string(facts.wordsFound) + "/" +
            std::to_string(facts.wordsPossible) + " words\n";
    if (facts.longestWord <= 0) return text + "No words";
    // No word the board holds is longer; a wilder count is not drawn past it.
    for (int32_t i = 0; i < facts.longestWord && i < kBoardSlots; ++i)
        text += kSquare;
    return text;
}
