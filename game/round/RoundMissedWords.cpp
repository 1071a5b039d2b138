#include "game/round/RoundMissedWords.h"

#include <exception>
#include <future>
#include <memory>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "game/core/StaticData.h"

namespace {

// The letter index and the dictionary it was made from (told apart by address and size: the
// loader makes one dictionary a session, tests make others).
struct Cache {
    const WordSet* dictionary = nullptr;
    std::size_t dictionarySize = 0;
    std::future<std::unique_ptr<SubWordIndex>> pending;
    std::unique_ptr<SubWordIndex> index;

    bool IsFor(const WordSet& words) const {
        return dictionary == &words && dictionarySize == words.size() && (index || pending.valid());
    }
    // Takes the worker's result, if one is outstanding.
    void Settle() {
        if (!pending.valid()) return;
        try {
            index = pending.get();
        } catch (const std::exception& e) {
            wg::Log::Error(std::string("Could not index the dictionary for missed words: ") +
                           e.what());
            index.reset();
        }
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void Start(Cache& cache, const WordSet& dictionary, bool onWorker) {
    cache.Settle();
    cache.dictionary = &dictionary;
    cache.dictionarySize = dictionary.size();
    if (!onWorker) {
        cache.index = std::make_unique<SubWordIndex>(dictionary);
        return;
    }
    cache.index.reset();
    // The worker indexes a copy of its own (one pass over the dictionary here, into one block
    // of letters), which it frees once the index is made.
    cache.pending =
        wg::BackgroundWork::Start([words = std::make_unique<WordList>(dictionary)]() mutable {
            // The common tier is read here too, off the main thread, the first time.
            CommonTier();
            auto index = std::make_unique<SubWordIndex>(*words);
            words.reset();
            return index;
        });
}

}  // namespace

void RoundMissedWords::Prepare() {
    if (!StaticData::WORD_HASH) return;
    Cache& cache = TheCache();
    if (!cache.IsFor(*StaticData::WORD_HASH)) Start(cache, *StaticData::WORD_HASH, true);
}

MissedWords RoundMissedWords::For(std::string_view startWord,
                                  const std::vector<std::string>& found) {
    if (!StaticData::WORD_HASH || startWord.empty()) return {};
    const WordSet& dictionary = *StaticData::WORD_HASH;
    Cache& cache = TheCache();
    if (!cache.IsFor(dictionary)) Start(cache, dictionary, false);
    cache.Settle();
    if (!cache.index) return {};
    return FindMissedWords(*cache.index, CommonTier(), startWord, found);
}

void RoundMissedWords::Reset() {
    Cache& cache = TheCache();
    cache.Settle();
    cache = Cache{};
}
