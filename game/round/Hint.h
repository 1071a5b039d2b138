#pragma once
// What a hint does: it leads to the shortest word of the start word the player has not found
// yet (the first in dictionary order among equals) and gives its next letter. A row that already
// begins such a word is carried on; any other row is cleared and the word started afresh. Pure,
// so the rule is checked without a scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What one hint costs, in coins; the store shows it beside its items.
inline constexpr int kHintPriceCoins = 25;

struct HintStep {
    std::string word;            // the unfound word the hint leads to
    bool clearRowFirst = false;  // the row holds something else: empty it first
    // The letter to place next; 0 when the row already spells `word` and only wants submitting.
    char letter = 0;
};

// `row` is the end row, a space for each blank slot; `unfound` the valid words of the start
// word not found yet, in any order. None when nothing is left to find.
std::optional<HintStep> NextHint(std::string_view row, std::vector<std::string> unfound);
