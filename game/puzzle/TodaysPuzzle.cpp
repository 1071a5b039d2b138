/*
 * Holds the day's puzzle and the player's round of it as shared static state that two coroutines
 * fill in. Refresh starts Fetch, which settles the status; a round then goes through BeginRound,
 * OnAcceptedWord for its words and SendRound, whose Send leaves either a result or an error text.
 * ASKING and SENDING keep each request from overlapping itself, and callers learn the outcome by
 * polling the state.
 */
#include "game/puzzle/TodaysPuzzle.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/persistence/AccountSyncState.h"
#include "game/round/StartWordDeal.h"
#include "services/gameservices/GameServicesClient.h"

namespace {

wg::services::GameServicesClient& Client() {
    return wg::services::GameServices::Client();
}

}  // namespace

void TodaysPuzzle::Refresh() {
    if (ASKING) return;
    ASKING = true;
    // A puzzle already known stays playable while the server is asked again.
    if (STATUS != Status::Ready) STATUS = Status::Fetching;
    Fetch();
}

wg::Task<void> TodaysPuzzle::Fetch() {
    try {
        wg::services::TodaysPuzzle puzzle = co_await Client().FetchTodaysPuzzle();
        if (PUZZLE && PUZZLE->number != puzzle.number) {
            // A new day: yesterday's result is not today's.
            RESULT.reset();
            RESULT_ERROR.clear();
        }
        // The board deals it as it stands: a word it could not hold is no puzzle.
        const bool dealable = puzzle.word.size() >= 3 &&
                              puzzle.word.size() <= size_t(kBoardSlots) &&
                              std::all_of(puzzle.word.begin(), puzzle.word.end(),
                                          [](char c) { return c >= 'a' && c <= 'z'; });
        // Thrown into the handler below, so an undealable word is treated like an unreachable
        // server and never replaces the puzzle already held.
        if (!dealable) throw std::runtime_error("the server's word cannot be dealt");
        // Stored before the status turns Ready, since Puzzle() dereferences it without a check.
        PUZZLE = std::move(puzzle);
        STATUS = Status::Ready;
        wg::Log::Info("Today's Puzzle #" + std::to_string(PUZZLE->number) + " is ready");
    } catch (const std::exception& e) {
        // A failed refresh leaves an earlier puzzle playable; only when none is known does the
        // state become Offline.
        if (STATUS != Status::Ready) STATUS = Status::Offline;
        wg::Log::Warning(std::string("Today's Puzzle is unavailable: ") + e.what());
    }
    // Reached after success and failure alike; otherwise one failed request would block every
    // later Refresh.
    ASKING = false;
}

bool TodaysPuzzle::Played() {
    if (!PUZZLE) return false;
    // Either source is enough: the server's flag, where an absent one counts as not played, or an
    // entry made by this process. ENTERED is compared by number, so it stops counting once a new
    // day's puzzle arrives.
    return PUZZLE->played.value_or(false) || ENTERED == PUZZLE->number;
}

StaticData::GAMETYPE TodaysPuzzle::RoundMode() {
    const bool scored = PUZZLE && !Played() && Client().IsSignedIn();
    return scored ? StaticData::GAMETYPE::DailyWord : StaticData::GAMETYPE::Practice;
}

void TodaysPuzzle::BeginRound() {
    WORDS.clear();
    // Fixed for the whole round. Sending sets ENTERED, after which RoundMode() answers Practice,
    // but the end panel must still see this round as scored.
    ROUND_SCORED = RoundMode() == StaticData::GAMETYPE::DailyWord;
    if (ROUND_SCORED) {
        SUBMISSION_ID = AccountSyncState::NewId();
        RESULT.reset();
        RESULT_ERROR.clear();
    }
}

void TodaysPuzzle::OnAcceptedWord(std::string word, double seconds) {
    WORDS.push_back({std::move(word), seconds});
}

void TodaysPuzzle::SendRound() {
    if (!ROUND_SCORED || !PUZZLE || SENDING) return;
    // Entered from here on, whatever the answer: a second round would only be refused.
    ENTERED = PUZZLE->number;
    SENDING = true;
    RESULT_ERROR.clear();
    // Send takes the words and the id by value, so a new round can clear WORDS while the request
    // is still waiting.
    Send(PUZZLE->number, WORDS, SUBMISSION_ID);
}

wg::Task<void> TodaysPuzzle::Send(int64_t puzzle, std::vector<wg::services::PuzzleWord> words,
                                  std::string submissionId) {
    try {
        RESULT = co_await Client().SubmitPuzzleRound(puzzle, std::move(words), submissionId);
        wg::Log::Info("Today's Puzzle #" + std::to_string(puzzle) +
                      " entered: " + std::to_string(RESULT->score) + " points, rank " +
                      std::to_string(RESULT->standing.rank));
    } catch (const std::exception& e) {
        RESULT_ERROR = e.what();
        wg::Log::Warning("Today's Puzzle: the round was not entered (" + RESULT_ERROR + ")");
    }
    SENDING = false;
}

void TodaysPuzzle::Reset() {
    STATUS = Status::Unknown;
    ASKING = false;
    PLAYING = false;
    PUZZLE.reset();
    ENTERED.reset();
    ROUND_SCORED = false;
    WORDS.clear();
    SUBMISSION_ID.clear();
    SENDING = false;
    RESULT.reset();
    RESULT_ERROR.clear();
}
