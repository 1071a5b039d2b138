#pragma once
// The missed words of a finished round from the game's own word data: the letter index of the
// dictionary is made the first time a round ends and kept for the session (made again if the
// dictionary is reloaded); the common tier is CommonTier()'s. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "game/round/SubWords.h"

class RoundMissedWords {
public:
    // Empty when no dictionary is loaded; a missing common tier only puts every word in `rarer`.
    static MissedWords For(std::string_view startWord, const std::vector<std::string>& found);
    // Forgets the index (tests swap the dictionary).
    static void Reset();

    RoundMissedWords() = delete;
};
