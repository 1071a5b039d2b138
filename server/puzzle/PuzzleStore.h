#pragma once
// What the daily puzzle keeps, on the game store's database: the shared secret of the day's
// word, the players' display names and one scored entry per player and puzzle, with the
// leaderboard read from them. Each operation is one transaction (reads one consistent look).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/GameStore.h"

namespace wg::server {

struct PuzzleEntry {
    int64_t puzzle = 0;
    std::string playerId;
    std::string submissionId;
    int32_t score = 0;
    int64_t finishedAtMs = 0;  // when the server took the entry: the earlier finish ranks first
    std::string resultJson;    // the scored words, answered again to the same submission id
};

// Where a score stands among a puzzle's entries. Ties share a rank: the rank is one more than
// the entries with a higher score.
struct PuzzleStanding {
    int64_t rank = 0;
    int64_t players = 0;  // entries of the puzzle
    int64_t below = 0;    // entries with a lower score
};

struct LeaderboardRow {
    int64_t rank = 0;
    std::string playerId;
    std::optional<std::string> displayName;  // none: the player has not chosen one
    int32_t score = 0;
};

struct Leaderboard {
    std::vector<LeaderboardRow> top;  // by score, then the earlier finish, then player id
    int64_t players = 0;
    std::optional<PuzzleEntry> own;  // the asking player's entry, if any
    std::optional<PuzzleStanding> ownStanding;
};

class PuzzleStore {
public:
    explicit PuzzleStore(GameStore& store) : store_(store) {}

    // The secret kept under `name`; `fresh` becomes it when there is none yet. Of several
    // processes starting at once on one database, all get the one that was stored first.
    std::string LoadOrCreateSecret(const std::string& name, const std::string& fresh);

    // Stores `entry` unless the player already has one for its puzzle. Returns the entry that
    // stands, with whether it is the one just given.
    struct Recorded {
        bool created = false;
        PuzzleEntry entry;
    };
    Recorded RecordEntry(const PuzzleEntry& entry);
    std::optional<PuzzleEntry> FindEntry(int64_t puzzle, const std::string& playerId);

    // `playerId` may be empty (a guest asking).
    Leaderboard ReadLeaderboard(int64_t puzzle, int64_t limit, const std::string& playerId);
    PuzzleStanding StandingOf(int64_t puzzle, int32_t score);

    // The days in a row, up to `today`, on which the player entered the puzzle: unbroken while
    // the last entry is today's or yesterday's (today may still be played).
    int64_t Streak(const std::string& playerId, int64_t today);

    std::optional<std::string> DisplayName(const std::string& playerId);
    void SetDisplayName(const std::string& playerId, const std::string& name, int64_t nowMs);

private:
    GameStore& store_;
};

}  // namespace wg::server
