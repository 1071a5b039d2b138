#pragma once
// What a finished round came to, as the scorer publishes it when the round ends: the end panel
// shows it and nothing there reads the live round again.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/StaticData.h"
#include "game/round/SubWords.h"

struct RoundResult {
    StaticData::GAMETYPE mode = StaticData::GAMETYPE::Normal;
    std::string startWord;  // empty when no word could be dealt
    int32_t score = 0;
    // The accepted words in the order they came, and the points of each (same index).
    std::vector<std::string> found;
    std::vector<int32_t> points;
    // What the start word held that was not found.
    MissedWords missed;
    // Credited to the profile as the round ended; 0 for a practice round.
    int32_t coins = 0;
    int32_t experience = 0;
    int32_t hintsUsed = 0;
};
