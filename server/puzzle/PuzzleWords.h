#pragma once
// The word lists the daily puzzle is dealt and checked from: the game's own lists, read from
// the folder that holds them as the game's loader reads them (a line each, white space trimmed,
// a leading byte-order mark dropped), and of the start words only those the game's deal would
// ever deal (StartWordDeal's rules).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/StaticData.h"

namespace wg::server {

struct DealableWord {
    std::string word;
    int32_t wordsPossible = 0;  // the other dictionary words it holds (its combination count)
};

class PuzzleWords {
public:
    // Reads endWords.txt, blockedWords.txt, startWords.txt and combinations.txt from `folder`.
    // Throws std::runtime_error naming the file that is missing, or saying that no start word
    // can be dealt.
    static PuzzleWords Load(const std::filesystem::path& folder);
    // Where the game's own lists are: the "Text" folder of the installed game data beside the
    // program, else of the build tree's assets (the engine's resource roots).
    static std::optional<std::filesystem::path> DefaultFolder();

    PuzzleWords(WordSet dictionary, std::vector<DealableWord> dealable);

    bool IsWord(std::string_view word) const { return dictionary_.contains(word); }
    const std::vector<DealableWord>& Dealable() const { return dealable_; }

    // The start word of the UTC day: HMAC-SHA256 keyed with `secret` over the day's text
    // ("2027-01-15"), its first eight bytes read as a big-endian number, modulo the number of
    // dealable words. Without the secret the next day's word cannot be worked out.
    const DealableWord& WordForDay(std::string_view secret, int64_t utcDay) const;

private:
    WordSet dictionary_;
    std::vector<DealableWord> dealable_;
};

}  // namespace wg::server
