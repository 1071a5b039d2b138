#pragma once
// What the game-services client says about the daily puzzle (docs/services-api.md, "The daily
// puzzle"): the day's word, a round's entry as the server scored it, the day's leaderboard.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wg::services {

struct TodaysPuzzle {
    int64_t number = 0;         // 1 on the first day, one more each UTC day
    std::string date;           // "2027-01-15", UTC
    std::string word;           // the start word every player is dealt today
    int32_t wordsPossible = 0;  // the other words it holds
    int64_t secondsUntilNext = 0;
    // Asked signed in: whether the player has entered today's puzzle, and the score it got.
    // Asked as a guest: neither is known.
    std::optional<bool> played;
    std::optional<int32_t> score;
    // Signed in: the days in a row the player has entered it, up to today.
    std::optional<int64_t> streak;
};

// A word of a round, with the second of the round's clock it was submitted at (the time that
// ran off the clock, a held clock not counted, added seconds included).
struct PuzzleWord {
    std::string word;
    double seconds = 0;
};

struct PuzzleStanding {
    int64_t rank = 0;  // ties share a rank: one more than the players with a higher score
    int64_t players = 0;
    int64_t beatPercent = 0;  // "you beat N % of players": of the others, those scoring lower
};

struct ScoredPuzzleWord {
    std::string word;
    int32_t points = 0;
    // "scored", or why it scored nothing: "not_from_letters", "start_word", "too_short",
    // "not_a_word", "repeated", "after_the_clock".
    std::string verdict;
};

// The server's own scoring of an entry, and where it stands now.
struct PuzzleResult {
    int64_t puzzle = 0;
    int32_t score = 0;
    std::vector<ScoredPuzzleWord> words;  // every word sent, in order
    PuzzleStanding standing;
};

struct LeaderboardRow {
    int64_t rank = 0;
    std::string displayName;
    int32_t score = 0;
    bool you = false;  // the asking player's own row
};

struct PuzzleLeaderboard {
    int64_t puzzle = 0;
    int64_t players = 0;
    std::vector<LeaderboardRow> top;  // at most 100, best first; ties by the earlier finish
    // The asking player's own place, when signed in and entered.
    struct Own {
        PuzzleStanding standing;
        int32_t score = 0;
        std::string displayName;
    };
    std::optional<Own> you;
};

}  // namespace wg::services
