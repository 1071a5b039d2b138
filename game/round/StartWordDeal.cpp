#include "game/round/StartWordDeal.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

StartWordDeal::StartWordDeal(const std::vector<std::string>& words,
                             const std::vector<int32_t>& combos, const WordSet& blocked,
                             size_t slots)
    : dealable_(words.size(), false) {
    size_t empty = 0, tooLong = 0;
    std::string firstTooLong;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (i >= combos.size() || blocked.contains(word)) continue;
        if (word.empty()) {
            ++empty;
        } else if (word.size() > slots) {
            if (tooLong++ == 0) firstTooLong = word;
        } else {
            dealable_[i] = true;
            ++dealableCount_;
        }
    }
    if (combos.size() < words.size()) {
        wg::Log::Error("Start words: " + std::to_string(words.size()) + " words but only " +
                       std::to_string(combos.size()) +
                       " combination counts; words without a count are not dealt");
    }
    if (empty > 0) {
        wg::Log::Error("Start words: " + std::to_string(empty) + " empty entries are not dealt");
    }
    if (tooLong > 0) {
        wg::Log::Error("Start words: " + std::to_string(tooLong) +
                       " words are longer than the board's " + std::to_string(slots) +
                       " slots and are not dealt, the first \"" + firstTooLong + "\"");
    }
    if (dealableCount_ < 2) {
        wg::Log::Error("Start words: " + std::to_string(dealableCount_) +
                       " dealable start words, at least two are needed");
    }
}

std::optional<int32_t> StartWordDeal::Draw(int32_t& dictIndexChosen) const {
    if (dealableCount_ == 0) return std::nullopt;
    if (dealableCount_ == 1) {
        for (size_t i = 0; i < dealable_.size(); ++i) {
            if (dealable_[i]) return dictIndexChosen = static_cast<int32_t>(i);
        }
    }
    // A blocked draw moves the index to avoid, so the word dealt last is kept apart as well:
    // otherwise a blocked draw between two deals could bring the same word twice in a row.
    // With two or more dealable entries every draw has a chance of at least 1/n to end.
    const int32_t previousDeal = dictIndexChosen;
    const int count = static_cast<int>(dealable_.size());
    for (;;) {
        const int32_t r = wg::Random::Range(0, count);
        if (r < 0 || r >= count || r == dictIndexChosen || r == previousDeal) continue;
        dictIndexChosen = r;
        if (dealable_[static_cast<size_t>(r)]) return r;
    }
}
