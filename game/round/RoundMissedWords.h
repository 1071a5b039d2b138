#pragma once
// The missed words of a finished round from the game's own word data. The letter index of the
// dictionary is made on the engine's background workers when the first round is dealt (Prepare), so
// the round's end finds it ready instead of spending a frame on it; it is kept for the session and
// made again if the dictionary is reloaded. The common tier is CommonTier()'s. Called on the main
// thread.
#include <string>
#include <string_view>
#include <vector>

#include "game/round/SubWords.h"

class RoundMissedWords {
public:
    // Starts making the index for the loaded dictionary unless it is made or being made. The
    // worker gets its own copy of the words, so the dictionary may change meanwhile (For then
    // notices and makes it again).
    static void Prepare();
    // Empty when no dictionary is loaded; a missing common tier only puts every word in `rarer`.
    // Waits for a Prepare still running.
    static MissedWords For(std::string_view startWord, const std::vector<std::string>& found);
    // Forgets the index (tests swap the dictionary), after any worker has finished.
    static void Reset();

    RoundMissedWords() = delete;
};
