/*
 * Prepares the daily puzzle's key, word lists and name rules once, then looks up words by puzzle
 * number. Missing or unreadable word lists leave words_ null, which is what Available() reports,
 * while a missing list of refused names only costs a warning.
 */
#include "server/puzzle/DailyPuzzle.h"

#include "engine/core/Log.h"
#include "server/auth/TokenCrypto.h"
#include "server/puzzle/PuzzleCalendar.h"

namespace wg::server {
namespace {

constexpr const char* kSecretName = "puzzle_word_key";
constexpr size_t kSecretBytes = 32;

}  // namespace

DailyPuzzle::DailyPuzzle(const ServerSettings& settings, GameStore& store) : store_(store) {
    // Runs before the word lists are looked for and outside the try block, so an exception from
    // the store leaves the constructor instead of turning the puzzle off.
    secret_ = settings.puzzleSecret.empty()
                  ? store_.LoadOrCreateSecret(kSecretName, RandomHex(kSecretBytes))
                  : settings.puzzleSecret;
    auto folder =
        settings.wordListsFolder ? settings.wordListsFolder : PuzzleWords::DefaultFolder();
    if (!folder) {
        Log::Error(
            "wordgame-services: no word lists found (set --word-lists); the daily puzzle is off");
        return;
    }
    try {
        words_ = std::make_unique<PuzzleWords>(PuzzleWords::Load(*folder));
    } catch (const std::exception& e) {
        Log::Error(std::string("wordgame-services: the daily puzzle is off: ") + e.what());
        return;
    }
    if (auto rules = DisplayNameRules::Load(*folder / "refusedNames.txt")) {
        names_ = std::move(*rules);
    } else {
        Log::Warning("wordgame-services: no " + (*folder / "refusedNames.txt").string() +
                     "; display names are checked without a list of refused words");
    }
}

// Call only while Available() is true, since words_ is dereferenced unchecked.
const DealableWord& DailyPuzzle::WordOf(int64_t puzzleNumber) const {
    return words_->WordForDay(secret_, PuzzleDay(puzzleNumber));
}

}  // namespace wg::server
