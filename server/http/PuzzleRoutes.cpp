/*
 * Serves the daily puzzle: today's word, a player's one entry per puzzle, the leaderboard and
 * display names. An entry's words are checked for shape, replayed by the server for a score, and
 * stored as JSON text, from which the same answer can be built again when the client repeats its
 * submission. Standings are not stored with the entry but read for each answer, so they move as
 * others play. Guests may read today's puzzle and the leaderboard, where an empty player id stands
 * for them; entries and names need a session.
 */
#include <cmath>

#include "game/core/Modes.h"
#include "game/round/RoundReplay.h"
#include "server/cloud/CloudEntries.h"
#include "server/http/Routes.h"
#include "server/puzzle/DailyPuzzle.h"
#include "server/puzzle/PuzzleCalendar.h"

namespace wg::server {
namespace {

using nlohmann::json;

constexpr int64_t kLeaderboardSize = 100;
// More words than any start word holds, and words longer than any the board can spell, are
// not a round but a flood.
constexpr size_t kMaxEntryWords = 500;
// Counted in bytes, as std::string::size gives them, so letters outside ASCII use up more than
// one.
constexpr size_t kMaxWordBytes = 64;
// A round's time can be no more than its clock plus what Rapid Fire could ever add.
constexpr double kMaxWordSeconds = 24 * 3600;

// The puzzle is played by Normal's rules for the length of a Daily Word round.
ScoreRules::ModeSettings PuzzleRules() {
    ScoreRules::ModeSettings rules = ScoreRules::SettingsFor(StaticData::GAMETYPE::Normal);
    rules.gameDuration = ScoreRules::SettingsFor(StaticData::GAMETYPE::DailyWord).gameDuration;
    return rules;
}

// Called first by the today, entry and leaderboard handlers, before they touch a puzzle. It throws
// inside the wrapped handler, so the refusal takes the API's error form.
void RequireAvailable(const DailyPuzzle& puzzle) {
    if (!puzzle.Available())
        throw ApiError(503, "unavailable", "the daily puzzle is not available on this server");
}

int64_t TodaysNumber(ApiContext& context) {
    return PuzzleNumber(UtcDay(context.Now()));
}

// The puzzle that `text` numbers, from the first to today's; any other is not found.
int64_t PastOrPresentPuzzle(ApiContext& context, const std::string& text) {
    // The routes' patterns let through one to nine digits only, so stoll neither throws nor
    // overflows here.
    const int64_t number = std::stoll(text);
    if (number < 1 || number > TodaysNumber(context))
        throw ApiError(404, "not_found", "there is no puzzle " + text + " yet");
    return number;
}

// "You beat N % of players": the share of the other players of the puzzle whose score is
// lower, rounded down; 0 with no other player.
int64_t BeatPercent(const PuzzleStanding& standing) {
    // Multiplying before dividing keeps the fraction: with 4 players and 2 below, 2 * 100 / 3 is
    // 66, where 2 / 3 would already be 0. The player is not one of the others, hence the minus
    // one, and the guard keeps a lone player from dividing by zero.
    return standing.players > 1 ? standing.below * 100 / (standing.players - 1) : 0;
}

json StandingJson(const PuzzleStanding& standing) {
    return {{"rank", standing.rank},
            {"players", standing.players},
            {"beatPercent", BeatPercent(standing)}};
}

// Reads the round in two strictnesses: a body of the wrong shape throws at the first fault, while
// words with a bad length or time are gathered and refused together. Either way the caller gets a
// complete list or an exception, never part of a round.
std::vector<PlayedWord> PlayedWords(const json& body) {
    const json& list = Field(body, "words");
    if (!list.is_array()) throw ApiError(400, "bad_request", "\"words\" must be an array");
    if (list.size() > kMaxEntryWords)
        throw ApiError(400, "validation_failed", "too many words",
                       {"at most " + std::to_string(kMaxEntryWords) + " words per round"});
    std::vector<PlayedWord> played;
    std::vector<std::string> problems;
    double previous = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "words[" + std::to_string(i) + "].";
        // The prefix ends in a dot for field names such as "words[2].word"; the dot is cut off to
        // name the element itself.
        if (!list[i].is_object())
            throw ApiError(400, "bad_request",
                           "\"" + where.substr(0, where.size() - 1) + "\" must be an object");
        std::string word = FieldAs<std::string>(list[i], "word", std::nullopt, where);
        // Read as any JSON value because a time may be whole or fractional, and FieldAs has no
        // floating-point form.
        json seconds = FieldAs<json>(list[i], "seconds", std::nullopt, where);
        if (!seconds.is_number())
            throw ApiError(400, "bad_request", "\"" + where + "seconds\" must be a number");
        const double at = seconds.get<double>();
        if (word.size() > kMaxWordBytes) {
            problems.push_back("word " + std::to_string(i) + " is longer than " +
                               std::to_string(kMaxWordBytes) + " bytes");
        } else if (!std::isfinite(at) || at < 0 || at > kMaxWordSeconds) {
            problems.push_back("word " + std::to_string(i) + " has no time within the round");
        } else if (at < previous) {
            // Equal times are accepted; only a step back is a problem.
            problems.push_back("word " + std::to_string(i) + " comes before the word ahead of it");
        }
        // Keeps the latest time so far, not the last one: for 5, 3, 4 both the second and third
        // words are reported, since each is measured against 5.
        previous = std::max(previous, at);
        played.push_back({std::move(word), at});
    }
    if (!problems.empty())
        throw ApiError(400, "validation_failed", "the round was refused; nothing was written",
                       problems);
    return played;
}

// What an entry's answer keeps: the score and every word played with its points and verdict.
std::string ScoredRound(const DailyPuzzle& puzzle, const std::string& startWord,
                        const std::vector<PlayedWord>& played) {
    const RoundReplay replay =
        ReplayRound(startWord, PuzzleRules(), played,
                    [&](std::string_view w) { return puzzle.Words().IsWord(w); });
    json words = json::array();
    for (const ReplayedWord& word : replay.words)
        words.push_back({{"word", word.word},
                         {"points", word.points},
                         {"verdict", ReplayVerdictName(word.verdict)}});
    // This text becomes the entry's resultJson. Enter reads "score" back from it and EntryAnswer
    // reads "words" with each "verdict", so a renamed member must change in all three, and entries
    // already stored keep the old names.
    return json{{"score", replay.total}, {"words", words}}.dump();
}

// Builds the answer for a new entry and a repeated one alike. Score and words come from the stored
// text, so they are not scored again, while rank and percentage are looked up now and may differ
// between two answers to the same submission.
json EntryAnswer(DailyPuzzle& puzzle, const PuzzleEntry& entry) {
    json answer = json::parse(entry.resultJson);
    json refused = json::array();
    for (const json& word : answer.at("words")) {
        if (word.at("verdict") != "scored")
            refused.push_back({{"word", word.at("word")}, {"reason", word.at("verdict")}});
    }
    answer["puzzle"] = entry.puzzle;
    answer["refused"] = refused;
    answer.update(StandingJson(puzzle.Store().StandingOf(entry.puzzle, entry.score)));
    return answer;
}

ApiError AlreadyPlayed(int64_t number) {
    return ApiError(409, "already_played",
                    "puzzle " + std::to_string(number) + " has been played by this player");
}

// A round begun before midnight is still taken for a few minutes after it.
bool AcceptsEntries(ApiContext& context, int64_t number) {
    // Subtracting the day's start leaves the milliseconds since midnight UTC: at 00:02 that is
    // 120000, and yesterday's puzzle is open while this stays below kPuzzleLateEntryMs.
    const int64_t now = context.Now();
    const int64_t today = TodaysNumber(context);
    return number == today ||
           (number == today - 1 && now - UtcDay(now) * MS_PER_DAY < kPuzzleLateEntryMs);
}

json Enter(ApiContext& context, DailyPuzzle& puzzle, int64_t number, const std::string& player,
           const json& body) {
    // The id is optional to RequestIdField but required here, since it alone tells a client's
    // resend from a second attempt.
    std::string submissionId = RequestIdField(body, "submissionId");
    if (submissionId.empty())
        throw ApiError(400, "bad_request", "the body lacks \"submissionId\"");
    // A score the client claims is never read: the server scores the words itself.
    std::vector<PlayedWord> played = PlayedWords(body);
    // Looked up before the closing time is checked, so a client that lost its answer can still
    // fetch it after the puzzle has closed. The stored entry is answered; the words sent this time
    // are not scored.
    if (auto earlier = puzzle.Store().FindEntry(number, player)) {
        if (earlier->submissionId != submissionId) throw AlreadyPlayed(number);
        return EntryAnswer(puzzle, *earlier);
    }
    if (!AcceptsEntries(context, number))
        throw ApiError(409, "puzzle_closed",
                       "puzzle " + std::to_string(number) + " no longer takes entries");
    // The 0 is a placeholder for the score, filled in just below from the scored text so that the
    // two cannot disagree.
    PuzzleEntry entry{number,        player,
                      submissionId,  0,
                      context.Now(), ScoredRound(puzzle, puzzle.WordOf(number).word, played)};
    entry.score = json::parse(entry.resultJson).at("score").get<int32_t>();
    auto recorded = puzzle.Store().RecordEntry(entry);
    // Two requests may both have found no entry above. RecordEntry then reports which one is kept:
    // the same submission id gets that entry's answer, another id is refused.
    if (!recorded.created && recorded.entry.submissionId != submissionId)
        throw AlreadyPlayed(number);
    return EntryAnswer(puzzle, recorded.entry);
}

std::string NameOf(const std::optional<std::string>& chosen, const std::string& player) {
    return chosen ? *chosen : DefaultDisplayName(player);
}

json ReadLeaderboard(DailyPuzzle& puzzle, int64_t number, const std::string& player) {
    const Leaderboard board = puzzle.Store().ReadLeaderboard(number, kLeaderboardSize, player);
    json top = json::array();
    for (const LeaderboardRow& row : board.top)
        top.push_back({{"rank", row.rank},
                       {"displayName", NameOf(row.displayName, row.playerId)},
                       {"score", row.score},
                       {"you", !player.empty() && row.playerId == player}});
    // "you" stays null for a guest and for a player with no entry in this puzzle.
    json answer = {{"puzzle", number}, {"players", board.players}, {"top", top}, {"you", nullptr}};
    if (board.own && board.ownStanding) {
        json you = StandingJson(*board.ownStanding);
        you["score"] = board.own->score;
        you["displayName"] = NameOf(puzzle.Store().DisplayName(player), player);
        answer["you"] = you;
    }
    return answer;
}

json Today(ApiContext& context, DailyPuzzle& puzzle, const std::string& player) {
    // One reading of the clock serves the number, the date and the countdown, so they agree even
    // when midnight passes during the request.
    const int64_t now = context.Now();
    const int64_t number = PuzzleNumber(UtcDay(now));
    if (number < 1)
        throw ApiError(404, "not_found", "the daily puzzle begins on " + DayText(kPuzzleFirstDay));
    const DealableWord& word = puzzle.WordOf(number);
    json answer = {{"puzzle", number},
                   {"date", DayText(UtcDay(now))},
                   {"word", word.word},
                   {"wordsPossible", word.wordsPossible},
                   {"secondsUntilNext", SecondsUntilNextPuzzle(now)}};
    // A guest's answer leaves out "played", "score" and "streak" altogether; a player who has not
    // played yet gets "played" as false and no "score".
    if (!player.empty()) {
        auto entry = puzzle.Store().FindEntry(number, player);
        answer["played"] = entry.has_value();
        if (entry) answer["score"] = entry->score;
        answer["streak"] = puzzle.Store().Streak(player, number);
    }
    return answer;
}

}  // namespace

// The handlers keep references to the context and the puzzle, so both must outlive the router.
void AddPuzzleRoutes(Router& server, ApiContext& context, DailyPuzzle& puzzle) {
    server.Get("/v1/puzzle/today", ForAnyone(context, [&](const std::string& player, const json&) {
                   RequireAvailable(puzzle);
                   return Today(context, puzzle, player);
               }));
    server.Post(R"(/v1/puzzle/([0-9]{1,9})/entry)", [&](const HttpRequest& request,
                                                        HttpResponse& response) {
        // The number is copied out of the match and turned into a puzzle only inside the wrapped
        // handler, where a 404 for an unknown puzzle becomes a proper error answer.
        const std::string number = request.matches[1];
        ForPlayer(context, [&](const std::string& player, const json& body) {
            RequireAvailable(puzzle);
            return Enter(context, puzzle, PastOrPresentPuzzle(context, number), player, body);
        })(request, response);
    });
    server.Get(R"(/v1/puzzle/([0-9]{1,9})/leaderboard)",
               [&](const HttpRequest& request, HttpResponse& response) {
                   const std::string number = request.matches[1];
                   ForAnyone(context, [&](const std::string& player, const json&) {
                       RequireAvailable(puzzle);
                       return ReadLeaderboard(puzzle, PastOrPresentPuzzle(context, number), player);
                   })(request, response);
               });
    // The name routes skip RequireAvailable, so names can be read and set while the puzzle itself
    // is unavailable.
    server.Get(
        "/v1/puzzle/name", ForPlayer(context, [&](const std::string& player, const json&) {
            auto chosen = puzzle.Store().DisplayName(player);
            // "chosen" tells the client whether the name was set by the player or is the default
            // made from the player id.
            return json{{"displayName", NameOf(chosen, player)}, {"chosen", chosen.has_value()}};
        }));
    server.Post(
        "/v1/puzzle/name", ForPlayer(context, [&](const std::string& player, const json& body) {
            auto verdict = puzzle.Names().Judge(FieldAs<std::string>(body, "displayName"));
            if (!verdict.problem.empty())
                throw ApiError(400, "validation_failed", "the name was refused", {verdict.problem});
            // What is stored and sent back is the name the verdict holds, not the text of the
            // request, so the client should show the one in the answer.
            puzzle.Store().SetDisplayName(player, verdict.name, context.Now());
            return json{{"displayName", verdict.name}, {"chosen", true}};
        }));
}

}  // namespace wg::server
