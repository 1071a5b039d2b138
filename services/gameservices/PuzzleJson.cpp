/*
 * Turns the daily puzzle's JSON answers into the structs of Puzzle.h and a player's words into the
 * JSON of an entry. Required members are read with `at`, which throws when one is absent, so a
 * reader returns a whole struct or none.
 */
#include "services/gameservices/PuzzleJson.h"

namespace wg::services {
namespace {

using nlohmann::json;

// Filled by position: all three are int64_t, so a swapped pair would still compile. The caller
// passes the object that holds the members directly.
PuzzleStanding ParseStanding(const json& body) {
    return {body.at("rank").get<int64_t>(), body.at("players").get<int64_t>(),
            body.at("beatPercent").get<int64_t>()};
}

}  // namespace

TodaysPuzzle ParseTodaysPuzzle(const json& body) {
    TodaysPuzzle puzzle;
    puzzle.number = body.at("puzzle").get<int64_t>();
    puzzle.date = body.at("date").get<std::string>();
    puzzle.word = body.at("word").get<std::string>();
    puzzle.wordsPossible = body.at("wordsPossible").get<int32_t>();
    puzzle.secondsUntilNext = body.at("secondsUntilNext").get<int64_t>();
    // An absent member stays nullopt, which differs from false or 0. A member that is present but
    // null still throws.
    if (body.contains("played")) puzzle.played = body.at("played").get<bool>();
    if (body.contains("score")) puzzle.score = body.at("score").get<int32_t>();
    if (body.contains("streak")) puzzle.streak = body.at("streak").get<int64_t>();
    return puzzle;
}

PuzzleResult ParsePuzzleResult(const json& body) {
    PuzzleResult result;
    result.puzzle = body.at("puzzle").get<int64_t>();
    result.score = body.at("score").get<int32_t>();
    for (const json& word : body.at("words"))
        result.words.push_back({word.at("word").get<std::string>(),
                                word.at("points").get<int32_t>(),
                                word.at("verdict").get<std::string>()});
    // The standing's members lie beside the score in the answer itself, not in an object of their
    // own.
    result.standing = ParseStanding(body);
    return result;
}

PuzzleLeaderboard ParsePuzzleLeaderboard(const json& body) {
    PuzzleLeaderboard board;
    board.puzzle = body.at("puzzle").get<int64_t>();
    board.players = body.at("players").get<int64_t>();
    for (const json& row : body.at("top"))
        board.top.push_back({row.at("rank").get<int64_t>(),
                             row.at("displayName").get<std::string>(),
                             row.at("score").get<int32_t>(), row.at("you").get<bool>()});
    // This member must be present, and null stands for no place of one's own.
    const json& you = body.at("you");
    if (!you.is_null())
        board.you = PuzzleLeaderboard::Own{ParseStanding(you), you.at("score").get<int32_t>(),
                                           you.at("displayName").get<std::string>()};
    return board;
}

json PuzzleEntryJson(const std::vector<PuzzleWord>& words, const std::string& submissionId) {
    // Made an array explicitly, so that no words give an empty array and not null. Each inner list
    // of name and value pairs becomes an object, such as word "tar" with seconds 12.5.
    json list = json::array();
    for (const PuzzleWord& word : words)
        list.push_back({{"word", word.word}, {"seconds", word.seconds}});
    return {{"submissionId", submissionId}, {"words", list}};
}

}  // namespace wg::services
