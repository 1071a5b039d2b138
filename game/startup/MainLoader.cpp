#include "game/startup/MainLoader.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/compat/FloatText.h"
#include "game/core/TextReading.h"
#include "game/core/StaticData.h"
#include "game/startup/WordListCheck.h"

namespace {

constexpr const char* END_WORDS = "Text/endWords";
constexpr const char* BLOCKED_WORDS = "Text/blockedWords";
constexpr const char* START_WORDS = "Text/startWords";
constexpr const char* COMBINATIONS = "Text/combinations";

// The loader waits this long, in game time, before it finishes.
constexpr float SETTLE_SECONDS = 0.15f;

float GameClock() {
    return static_cast<float>(wg::Time::GameTime());
}

// A word list's text without the byte-order mark an editor may have put in front of it (a
// mark of the encoding, not part of the first word). A missing list is logged and read as
// having no lines.
std::optional<std::string> LoadWordList(const char* resource) {
    std::optional<std::string> text = wg::Resources::LoadText(resource);
    if (!text) {
        wg::Log::Error(std::string("Missing word list ") + resource);
        WordListCheck::Report(resource, "it is missing", false);
    } else if (text->starts_with("\xEF\xBB\xBF")) {
        // Trim does not count the mark as white space, so left in place it would stick to the
        // first word or make the first count unreadable.
        text->erase(0, 3);
    }
    return text;
}

}  // namespace

std::optional<int32_t> MainLoader::ParseCount(std::string_view text) {
    // from_chars takes a leading minus but not a plus.
    if (text.starts_with('+') && text.size() > 1 && text[1] != '-') {
        // The check on the second character keeps "+-5" from losing its plus and being read as -5.
        // A lone "+" is left as it is and fails below.
        text.remove_prefix(1);
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` refuses trailing characters, as in "12a"; `error` covers text without digits
    // and values out of range, such as 2147483648.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

void MainLoader::OnStart() {
    StartSequence(LoadAllData());
}

wg::Sequence MainLoader::LoadAllData() {
    startTime = GameClock();
    if (profile && !profile->IsInitialized()) {
        profile->PrepareEncryptedStore(encryptedStorePassword, encryptedStoreSalt);
    }
    {
        // Nothing but the loading screen is up while the frame-stepped work goes on.
        const wg::Engine::UnpacedHold unpaced(wg::Engine::Current());
        co_await CreateEndWordsHash();
        co_await CreateBlockedWordsHash();
        co_await CreateStartAndCombosList();
        co_await LoadPlayerData();
    }
    co_await wg::WaitSeconds(SETTLE_SECONDS);

    StaticData::IS_HASH_SETUP = true;
    wg::Log::Info("All Data Established! Total Time: " + wg::FloatToText(GameClock() - startTime));
    if (LoadingBar* bar = loadingBar.Get()) {
        bar->Finish();
    } else {
        wg::Log::Error("The loader has no loading bar to finish; \"title\" does not open");
    }
}

bool MainLoader::EndOfBatch() {
    iter += 1;
    // The counter passes 336.156 when it reaches 337. What is left over from one list carries into
    // the next, so a batch can span two lists.
    if (iter > gap) {
        iter = 0;
        return true;
    }
    return false;
}

void MainLoader::CalculateApproxTimeToLoad(float lines) {
    didCalcTime = true;
    // Scales the time spent so far up to the expected number of lines, then takes three quarters
    // of it. With 5055 words after 0.2 s: 5055 / 56026 is about 0.09, 0.2 / 0.09 about 2.2, and
    // the result about 1.66 s.
    float totalTime = (GameClock() - startTime) / (lines / totIterations) * 0.75f;
    if (LoadingBar* bar = loadingBar.Get()) {
        bar->Init(totalTime);
    }
}

wg::Sequence MainLoader::CreateEndWordsHash() {
    StaticData::WORD_HASH.emplace();
    WordSet& words = *StaticData::WORD_HASH;
    std::optional<std::string> text = LoadWordList(END_WORDS);
    WordListCheck::Tally tally;
    for (std::string_view line : TextReading::SplitToLines(text)) {
        const std::string_view word = TextReading::Trim(line);
        words.emplace(word);
        tally.Add(word);
        if (EndOfBatch()) {
            if (!didCalcTime && words.size() > 5000) {
                CalculateApproxTimeToLoad(static_cast<float>(words.size()));
            }
            co_await wg::NextFrame();
        }
    }
    if (text) WordListCheck::Judge(END_WORDS, tally, true);
}

wg::Sequence MainLoader::CreateBlockedWordsHash() {
    if (StaticData::BLOCKED_WORDS_ESTABLISHED()) {
        co_return;
    }
    std::vector<std::string> blocked;
    std::optional<std::string> text = LoadWordList(BLOCKED_WORDS);
    WordListCheck::Tally tally;
    for (std::string_view line : TextReading::SplitToLines(text)) {
        blocked.emplace_back(TextReading::Trim(line));
        tally.Add(blocked.back());
        if (EndOfBatch()) {
            co_await wg::NextFrame();
        }
    }
    if (text) WordListCheck::Judge(BLOCKED_WORDS, tally, false);
    StaticData::CreateBlockedWordsDict(blocked);
}

wg::Sequence MainLoader::CreateStartAndCombosList() {
    std::optional<std::string> startText = LoadWordList(START_WORDS);
    std::optional<std::string> comboText = LoadWordList(COMBINATIONS);
    WordListCheck::Tally tally;
    for (std::string_view line : TextReading::SplitToLines(startText)) {
        StaticData::START_WORDS().emplace_back(TextReading::Trim(line));
        tally.Add(StaticData::START_WORDS().back());
        if (EndOfBatch()) {
            co_await wg::NextFrame();
        }
    }
    if (startText) WordListCheck::Judge(START_WORDS, tally, true);
    for (std::string_view line : TextReading::SplitToLines(comboText)) {
        if (std::optional<int32_t> count = ParseCount(TextReading::Trim(line))) {
            StaticData::START_WORDS_COMBOS().push_back(*count);
        } else {
            wg::Log::Error(parseError);
        }
        if (EndOfBatch()) {
            co_await wg::NextFrame();
        }
    }
    CheckDealableStartWords();
}

// The board deals from these lists and relies on two conditions; a list that breaks them is
// reported here, where the resource is known, and loading goes on with what was read.
void MainLoader::CheckDealableStartWords() const {
    const std::vector<std::string>& words = StaticData::START_WORDS();
    std::size_t dealable = 0;
    for (const std::string& word : words) {
        dealable += StaticData::BLOCKED_WORDS().count(word) ? 0 : 1;
    }
    if (dealable < 2) {
        wg::Log::Error(std::string(START_WORDS) + " has " + std::to_string(dealable) +
                       " words that are not blocked; a round needs at least 2");
        // An empty list may be a missing one, which LoadWordList has already reported.
        if (!words.empty()) {
            WordListCheck::Report(START_WORDS, "too few words that are not blocked", false);
        }
    }
    std::size_t counts = StaticData::START_WORDS_COMBOS().size();
    // Surplus counts are accepted; only a shortage is reported.
    if (counts < words.size()) {
        wg::Log::Error(std::string(COMBINATIONS) + " has " + std::to_string(counts) +
                       " counts for the " + std::to_string(words.size()) + " words of " +
                       START_WORDS);
        WordListCheck::Report(COMBINATIONS, "fewer counts than start words", false);
    }
}

wg::Sequence MainLoader::LoadPlayerData() {
    if (!profile) {
        wg::Log::Error("The loader has no profile stage; the profile is not loaded");
        co_return;
    }
    if (profile->IsInitialized()) {
        co_return;
    }
    profile->SetNumEquipmentTypes();
    // Must come before SetupInitialDataValues, which loads the profile, because the store can be
    // read only once it is open.
    profile->InitEncryptedStore(encryptedStorePassword, encryptedStoreSalt);
    co_await wg::NextFrame();
    profile->SetupInitialDataValues();
    co_await wg::NextFrame();
    co_await profile->LoadAtlas();
    // Comes last because it marks the profile as initialized, and a later load then skips this
    // whole stage.
    profile->CreateUnlockedSkinListAndFinish();
}
