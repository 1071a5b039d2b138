#pragma once
// The daily puzzle as the routes see it: the word lists, the key of the day's word, the name
// rules and the puzzle's tables, made once when the server prepares.
#include <memory>
#include <optional>
#include <string>

#include "server/ServerSettings.h"
#include "server/puzzle/DisplayName.h"
#include "server/puzzle/PuzzleStore.h"
#include "server/puzzle/PuzzleWords.h"

namespace wg::server {

class DailyPuzzle {
public:
    // Reads the word lists from settings.wordListsFolder (else PuzzleWords::DefaultFolder) and
    // the refused names beside them, and takes the key from settings.puzzleSecret, else from
    // the database, where the first process to start stores a new random one. Lists that
    // cannot be read are logged: the puzzle's routes then answer "unavailable", and the rest of
    // the server serves on.
    DailyPuzzle(const ServerSettings& settings, GameStore& store);

    // False while the word lists are missing or damaged.
    bool Available() const { return words_ != nullptr; }
    // Available() only.
    const PuzzleWords& Words() const { return *words_; }
    const DealableWord& WordOf(int64_t puzzleNumber) const;

    const DisplayNameRules& Names() const { return names_; }
    PuzzleStore& Store() { return store_; }

private:
    PuzzleStore store_;
    std::unique_ptr<PuzzleWords> words_;
    DisplayNameRules names_{{}};
    std::string secret_;
};

}  // namespace wg::server
