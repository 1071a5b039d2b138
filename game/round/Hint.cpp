#include "game/round/Hint.h"

#include <algorithm>

namespace {

// The letters placed from the left, when they run unbroken; none when a gap separates two of
// them (such a row begins no word).
std::optional<std::string_view> PlacedPrefix(std::string_view row) {
    const std::size_t last = row.find_last_not_of(' ');
    if (last == std::string_view::npos) return std::string_view{};
    const std::string_view placed = row.substr(0, last + 1);
    if (placed.find(' ') != std::string_view::npos) return std::nullopt;
    return placed;
}

}  // namespace

std::optional<HintStep> NextHint(std::string_view row, std::vector<std::string> unfound) {
    if (unfound.empty()) return std::nullopt;
    std::sort(unfound.begin(), unfound.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    const std::optional<std::string_view> placed = PlacedPrefix(row);
    if (placed && !placed->empty()) {
        for (const std::string& word : unfound) {
            if (word.size() > placed->size() && word.starts_with(*placed))
                return HintStep{word, false, word[placed->size()]};
        }
        // Nothing longer begins so, but the row is itself a word still to find.
        if (std::find(unfound.begin(), unfound.end(), *placed) != unfound.end())
            return HintStep{std::string(*placed), false, 0};
    }
    const bool rowBlank = placed && placed->empty();
    const std::string& first = unfound.front();
    return HintStep{first, !rowBlank, first[0]};
}
