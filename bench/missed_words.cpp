// The end of a round's missed words and the definitions popup: grouping the dictionary by
// letters once, finding every word inside a start word (the longest and the one with most words
// inside), splitting what the player missed into the common and rarer tiers, and looking up
// definitions in the block-compressed resource (a fresh open, then warm lookups).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/core/TextReading.h"
#include "game/core/StaticData.h"
#include "game/round/RoundMissedWords.h"
#include "game/round/SubWords.h"
#include "game/round/WordDefinitions.h"

// Heap bytes the program holds, counted by the allocator's usable sizes (what malloc really gives).
std::atomic<long long> HEAP_HELD{0};

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    HEAP_HELD += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    HEAP_HELD -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

std::vector<std::string> Lines(const char* resource) {
    auto range = TextReading::SplitToLines(wg::Resources::LoadText(resource));
    return std::vector<std::string>(range.begin(), range.end());
}

const WordSet& Dictionary() {
    static const WordSet words = [] {
        auto lines = Lines("Text/endWords");
        return WordSet(lines.begin(), lines.end());
    }();
    return words;
}

const SubWordIndex& Index() {
    static const SubWordIndex index(Dictionary());
    return index;
}

// The start word holding the most words, and one of the longest.
std::string RichestStartWord() {
    std::vector<std::string> starts = Lines("Text/startWords");
    std::vector<std::string> counts = Lines("Text/combinations");
    std::size_t best = 0;
    for (std::size_t i = 0; i < starts.size() && i < counts.size(); ++i) {
        if (std::stoi(counts[i]) > std::stoi(counts[best])) best = i;
    }
    return starts[best];
}

// The index as the worker makes it, and the heap it holds afterwards (the words included).
void BuildIndex(benchmark::State& state) {
    const WordSet& words = Dictionary();
    for (auto _ : state)
        benchmark::DoNotOptimize(SubWordIndex(words));
    const long long before = HEAP_HELD;
    const SubWordIndex index(words);
    state.counters["held_MiB"] = double(HEAP_HELD - before) / (1 << 20);
    state.counters["words"] = double(index.WordCount());
}
BENCHMARK(BuildIndex)->Unit(benchmark::kMillisecond);

// What a deal starts, as the game runs it: the main thread's copy of the dictionary for the
// worker, the worker's index, then the first round's missed words (without an engine the job
// runs at once). The common tier is read once a process, before the timing.
void PrepareForADealAndFindTheMissedWords(benchmark::State& state) {
    // Filled word by word in the list's order, as the loader fills it.
    StaticData::WORD_HASH.emplace();
    for (const std::string& word : Lines("Text/endWords"))
        StaticData::WORD_HASH->insert(word);
    CommonTier();
    const std::string start = RichestStartWord();
    for (auto _ : state) {
        RoundMissedWords::Reset();
        RoundMissedWords::Prepare();
        benchmark::DoNotOptimize(RoundMissedWords::For(start, {}));
    }
    RoundMissedWords::Reset();
    const long long before = HEAP_HELD;
    RoundMissedWords::Prepare();
    state.counters["held_MiB"] = double(HEAP_HELD - before) / (1 << 20);
    RoundMissedWords::Reset();
    StaticData::WORD_HASH.reset();
}
BENCHMARK(PrepareForADealAndFindTheMissedWords)->Unit(benchmark::kMillisecond);

void MissedWordsOfARichStartWord(benchmark::State& state) {
    const SubWordIndex& index = Index();
    const WordSet& common = CommonTier();
    std::string start = RichestStartWord();
    std::vector<std::string> found = {start.substr(0, 3)};
    std::size_t missed = 0;
    for (auto _ : state)
        missed = FindMissedWords(index, common, start, found).Count();
    state.SetLabel(start + ": " + std::to_string(missed) + " missed");
}
BENCHMARK(MissedWordsOfARichStartWord)->Unit(benchmark::kMicrosecond);

void MissedWordsOfAnEightLetterStartWord(benchmark::State& state) {
    const SubWordIndex& index = Index();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindMissedWords(index, {}, "strategy", {}));
}
BENCHMARK(MissedWordsOfAnEightLetterStartWord)->Unit(benchmark::kMicrosecond);

void OpenDefinitionsAndLookUpOneWord(benchmark::State& state) {
    for (auto _ : state) {
        WordDefinitions::Reset();
        benchmark::DoNotOptimize(WordDefinitions::Lookup("garden"));
    }
}
BENCHMARK(OpenDefinitionsAndLookUpOneWord)->Unit(benchmark::kMillisecond);

void LookUpDefinitionsAcrossTheAlphabet(benchmark::State& state) {
    const char* words[] = {"apple", "cats", "garden", "mouse", "running", "zebra"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(WordDefinitions::Lookup(words[i++ % 6]));
}
BENCHMARK(LookUpDefinitionsAcrossTheAlphabet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
