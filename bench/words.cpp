// The word data: reading and hashing the four committed lists, the dictionary lookup of every
// submission, and the combination counts by letter containment against the enumeration of
// arrangements that defines them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/TextReading.h"
#include "game/core/StaticData.h"
#include "game/round/WordChecker.h"
#include "game/scenes/LoaderScene.h"
#include "game/startup/MainLoader.h"
#include "tools/wordlists/LetterCounts.h"

namespace {

// Gives one string per line, in file order and with nothing filtered out, so blank or repeated
// lines stay in the result. Each trimmed view is copied into its own string, so the result does
// not depend on the loaded text.
std::vector<std::string> ReadLines(const char* resource) {
    std::vector<std::string> lines;
    for (std::string_view line : TextReading::SplitToLines(wg::Resources::LoadText(resource))) {
        lines.emplace_back(TextReading::Trim(line));
    }
    return lines;
}

// What the loader does per line, with no frame breaks: load, split, trim, hash or parse.
void ReadAndHashAllLists(benchmark::State& state) {
    for (auto _ : state) {
        // The start words and counts below are appended, so each pass has to begin from a reset
        // session or the lists would keep growing.
        StaticData::ResetSession();
        // Puts an empty container in place before the loop below inserts through `->`, which needs
        // a value to be there.
        StaticData::WORD_HASH.emplace();
        for (std::string_view line :
             TextReading::SplitToLines(wg::Resources::LoadText("Text/endWords"))) {
            StaticData::WORD_HASH->emplace(TextReading::Trim(line));
        }
        StaticData::CreateBlockedWordsDict(ReadLines("Text/blockedWords"));
        for (std::string_view line :
             TextReading::SplitToLines(wg::Resources::LoadText("Text/startWords"))) {
            StaticData::START_WORDS().emplace_back(TextReading::Trim(line));
        }
        for (std::string_view line :
             TextReading::SplitToLines(wg::Resources::LoadText("Text/combinations"))) {
            // A line that yields no count is skipped without a placeholder, so the counts after it
            // move up one position.
            if (auto count = MainLoader::ParseCount(TextReading::Trim(line))) {
                StaticData::START_WORDS_COMBOS().push_back(*count);
            }
        }
        benchmark::DoNotOptimize(StaticData::WORD_HASH->size());
    }
    // Reads the hash left by the last pass, so it has to come before the reset.
    state.SetLabel(std::to_string(StaticData::WORD_HASH->size()) + " words hashed");
    StaticData::ResetSession();
}
BENCHMARK(ReadAndHashAllLists)->Unit(benchmark::kMillisecond);

// The loader scene itself in a headless engine, frames stepped back to back: its CPU cost
// without the wait for the display (about 200 frames at 337 lines a frame).
void LoaderSceneHeadless(benchmark::State& state) {
    wg::Log::SetMinimumLevel(wg::LogLevel::Error);
    int64_t frames = 0;
    for (auto _ : state) {
        // The stepping below ends once IS_HASH_SETUP is true, so a flag left over from the
        // previous pass would end it before any loading was measured.
        StaticData::ResetSession();
        // Built inside the timed loop, so setting up and tearing down the engine count towards
        // each pass.
        wg::harness::HeadlessApp app;
        app.Scenes().Register(kLoaderScene, BuildLoaderScene);
        // An empty scene under this name keeps the building of a real one out of the measurement.
        app.Scenes().Register("title", [](wg::Scene&) {});
        app.LoadScene(kLoaderScene);
        // Taken after LoadScene and subtracted later, so the count covers just the stepped frames,
        // whatever number the counter starts from. The label shows the last pass.
        int64_t start = wg::Time::FrameCount();
        app.StepUntil([] { return StaticData::IS_HASH_SETUP; }, 60);
        frames = wg::Time::FrameCount() - start;
    }
    state.SetLabel(std::to_string(frames) + " frames");
    StaticData::ResetSession();
    wg::Log::SetMinimumLevel(wg::LogLevel::Info);
}
BENCHMARK(LoaderSceneHeadless)->Unit(benchmark::kMillisecond);

// Both lists are read by the member initialisers before the constructor body runs, so `words` is
// complete when the body replaces the shared WORD_HASH with its contents.
struct Dictionary {
    std::vector<std::string> words = ReadLines("Text/endWords");
    std::vector<std::string> startWords = ReadLines("Text/startWords");
    Dictionary() { StaticData::WORD_HASH.emplace(words.begin(), words.end()); }
};

// Loads the lists on the first call and reuses them afterwards. WORD_HASH is filled on that first
// call only, so a later ResetSession would not be made good here; the benchmarks that reset the
// session are therefore registered ahead of those that call this.
const Dictionary& Words() {
    static const Dictionary dictionary;
    return dictionary;
}

// Submissions as the board hands them over: half dictionary words, half near misses.
void CheckWordValid(benchmark::State& state) {
    const Dictionary& dictionary = Words();
    std::vector<std::string> submissions;
    // Takes every 97th word: a list of 200 gives indexes 0, 97 and 194, and so six submissions.
    for (std::size_t i = 0; i < dictionary.words.size(); i += 97) {
        submissions.push_back(dictionary.words[i]);
        submissions.push_back(dictionary.words[i] + "q");
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WordChecker::CheckWordValid(submissions[i]));
        // Wraps by comparison, which keeps a division out of a very short timed loop: with six
        // submissions, index 5 is followed by 0.
        i = i + 1 == submissions.size() ? 0 : i + 1;
    }
}
BENCHMARK(CheckWordValid);

// Every start word, as the word-list tool counts them.
void CombinationsByContainmentAllStartWords(benchmark::State& state) {
    const Dictionary& dictionary = Words();
    // The views point into strings held by the static dictionary, so they stay valid for the whole
    // benchmark. The index is built before the timed loop, leaving only the counting to be
    // measured.
    std::vector<std::string_view> views(dictionary.words.begin(), dictionary.words.end());
    wordlists::ContainmentIndex index(views);
    for (auto _ : state) {
        int64_t total = 0;
        for (const std::string& word : dictionary.startWords) {
            total += index.CountWordsInside(word);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(std::to_string(dictionary.startWords.size()) + " start words");
}
BENCHMARK(CombinationsByContainmentAllStartWords)->Unit(benchmark::kMillisecond);

// The same sample both ways: every 100th start word.
std::vector<std::string> Sample() {
    std::vector<std::string> sample;
    // Starts at index 0, so 250 start words would give three samples: 0, 100 and 200.
    for (std::size_t i = 0; i < Words().startWords.size(); i += 100) {
        sample.push_back(Words().startWords[i]);
    }
    return sample;
}

void CombinationsByContainmentSample(benchmark::State& state) {
    const Dictionary& dictionary = Words();
    std::vector<std::string_view> views(dictionary.words.begin(), dictionary.words.end());
    wordlists::ContainmentIndex index(views);
    std::vector<std::string> sample = Sample();
    for (auto _ : state) {
        for (const std::string& word : sample) {
            benchmark::DoNotOptimize(index.CountWordsInside(word));
        }
    }
    state.SetLabel(std::to_string(sample.size()) + " start words");
}
BENCHMARK(CombinationsByContainmentSample)->Unit(benchmark::kMillisecond);

void CombinationsByEnumerationSample(benchmark::State& state) {
    // Called for its side effect of filling WORD_HASH before the timed loop; the returned lists
    // are not needed here.
    Words();
    std::vector<std::string> sample = Sample();
    for (auto _ : state) {
        // Walks the same words in the same order as the containment benchmark, so the two times
        // can be compared directly.
        for (const std::string& word : sample) {
            benchmark::DoNotOptimize(WordChecker::GetCombinations(word));
        }
    }
    state.SetLabel(std::to_string(sample.size()) + " start words");
}
BENCHMARK(CombinationsByEnumerationSample)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
