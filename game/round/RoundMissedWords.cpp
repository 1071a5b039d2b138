#include "game/round/RoundMissedWords.h"

#include <memory>

#include "game/core/StaticData.h"

namespace {

// The letter index of the dictionary it was made from.
struct Cache {
    const WordSet* dictionary = nullptr;
    std::size_t dictionarySize = 0;
    std::unique_ptr<SubWordIndex> index;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

MissedWords RoundMissedWords::For(std::string_view startWord,
                                  const std::vector<std::string>& found) {
    if (!StaticData::WORD_HASH || startWord.empty()) return {};
    const WordSet& dictionary = *StaticData::WORD_HASH;
    Cache& cache = TheCache();
    if (!cache.index || cache.dictionary != &dictionary ||
        cache.dictionarySize != dictionary.size()) {
        cache.index = std::make_unique<SubWordIndex>(dictionary);
        cache.dictionary = &dictionary;
        cache.dictionarySize = dictionary.size();
    }
    return FindMissedWords(*cache.index, CommonTier(), startWord, found);
}

void RoundMissedWords::Reset() {
    TheCache() = Cache{};
}
