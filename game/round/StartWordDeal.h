#pragma once
// Choosing a round's start word. The data are checked once: entries without a combination
// count, empty entries and entries longer than the board's slots are skipped with an error
// line, blocked words are skipped silently. The draw is uniform over all entries, never the
// previous index and never a skipped entry, and it cannot loop forever on broken data.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/StaticData.h"

// The board's letter slots: the longest start word a round can deal.
inline constexpr int kBoardSlots = 10;

class StartWordDeal {
public:
    // Checks `words` against their `combos`, the `blocked` words and the number of `slots`,
    // logging one error per kind of problem found.
    StartWordDeal(const std::vector<std::string>& words, const std::vector<int32_t>& combos,
                  const WordSet& blocked, size_t slots);

    size_t DealableCount() const { return dealableCount_; }
    bool IsDealable(size_t index) const { return index < dealable_.size() && dealable_[index]; }

    // The index of the next start word, drawn with Random::Range over every entry until one
    // is dealable and differs both from `dictIndexChosen` (each drawn index becomes the one to
    // avoid) and from the index dealt before. With a single dealable word that word comes
    // again; with none, nothing.
    std::optional<int32_t> Draw(int32_t& dictIndexChosen) const;

private:
    std::vector<bool> dealable_;
    size_t dealableCount_ = 0;
};
