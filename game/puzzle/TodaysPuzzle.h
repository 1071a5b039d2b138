#pragma once
// Today's Puzzle on the game's side, for the life of the process: the day's puzzle as the
// server last told it, whether the player's round of it still counts, and the server's result
// of the round entered. The level select asks for it, the round plays it, the end panel and the
// leaderboard read it. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/core/StaticData.h"
#include "services/gameservices/Puzzle.h"

class TodaysPuzzle {
public:
    enum class Status {
        Unknown,   // not asked yet
        Fetching,  // asked, no answer yet, and none known from before
        Ready,     // the puzzle is known
        Offline,   // the server could not be reached or has no puzzle: offer Practice instead
    };

    static Status State() { return STATUS; }
    // Ready only.
    static const wg::services::TodaysPuzzle& Puzzle() { return *PUZZLE; }
    // Asks the server for today's puzzle, unless an answer is already on its way; a puzzle
    // known from before stays Ready meanwhile and when the server cannot be reached. A player
    // who has entered it (the server says so, or this process entered it) plays it as practice.
    static void Refresh();
    // Whether the known puzzle was entered by this player (a round of it now is practice).
    static bool Played();

    // Whether the game scene being opened plays the puzzle (set by the level select's button,
    // cleared when the level select opens again).
    static bool Playing() { return PLAYING; }
    static void SetPlaying(bool playing) { PLAYING = playing; }
    // The mode the puzzle's next round is played in: Daily Word's clock and Normal's rules
    // and rewards when it will be entered, Practice (no clock, no rewards) when it will not.
    static StaticData::GAMETYPE RoundMode();

    // A round of the known puzzle begins: scored when the player is signed in and has not
    // entered it, practice otherwise (no score sent, no rewards).
    static void BeginRound();
    static bool RoundIsScored() { return ROUND_SCORED; }
    // An accepted word of the round, at the second of the round's clock it came in.
    static void OnAcceptedWord(std::string word, double seconds);
    // The round is over: a scored one is sent to the server, which scores it itself; its
    // answer becomes Result(). A failure is kept in ResultError() and retried on the next Send
    // with the same submission id, so it is never entered twice.
    static void SendRound();
    static bool Sending() { return SENDING; }
    static const std::optional<wg::services::PuzzleResult>& Result() { return RESULT; }
    static const std::string& ResultError() { return RESULT_ERROR; }
    // The round's accepted words, as played.
    static const std::vector<wg::services::PuzzleWord>& Words() { return WORDS; }

    // Back to a process's start (tests).
    static void Reset();

    TodaysPuzzle() = delete;

private:
    static wg::Task<void> Fetch();
    static wg::Task<void> Send(int64_t puzzle, std::vector<wg::services::PuzzleWord> words,
                               std::string submissionId);

    static inline Status STATUS = Status::Unknown;
    static inline bool ASKING = false;
    static inline bool PLAYING = false;
    static inline std::optional<wg::services::TodaysPuzzle> PUZZLE;
    static inline std::optional<int64_t> ENTERED;  // the puzzle this process entered
    static inline bool ROUND_SCORED = false;
    static inline std::vector<wg::services::PuzzleWord> WORDS;
    static inline std::string SUBMISSION_ID;
    static inline bool SENDING = false;
    static inline std::optional<wg::services::PuzzleResult> RESULT;
    static inline std::string RESULT_ERROR;
};
