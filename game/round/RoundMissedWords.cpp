#include "game/round/RoundMissedWords.h"

#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/StaticData.h"

namespace {

struct Cache {
    const WordSet* dictionary = nullptr;
    std::size_t dictionarySize = 0;
    std::unique_ptr<SubWordIndex> index;
    std::unique_ptr<WordSet> commonTier;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::unique_ptr<WordSet> ReadCommonTier() {
    auto tier = std::make_unique<WordSet>();
    std::optional<std::string> text = wg::Resources::LoadText("Text/commonWords");
    if (!text) {
        wg::Log::Warning("Text/commonWords is missing: every missed word is shown as rarer");
        return tier;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) tier->insert(line);
    }
    return tier;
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
    if (!cache.commonTier) cache.commonTier = ReadCommonTier();
    return FindMissedWords(*cache.index, *cache.commonTier, startWord, found);
}

void RoundMissedWords::Reset() {
    TheCache() = Cache{};
}
