#pragma once
// The daily puzzle's answers read from their JSON, and an entry written to it. Each reader
// throws on a member that is missing or of the wrong type; the client turns that into an
// unreadable answer.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/gameservices/Puzzle.h"

namespace wg::services {

TodaysPuzzle ParseTodaysPuzzle(const nlohmann::json& body);
PuzzleResult ParsePuzzleResult(const nlohmann::json& body);
PuzzleLeaderboard ParsePuzzleLeaderboard(const nlohmann::json& body);
nlohmann::json PuzzleEntryJson(const std::vector<PuzzleWord>& words,
                               const std::string& submissionId);

}  // namespace wg::services
