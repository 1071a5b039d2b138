/*
 * Keeps the daily puzzle's entries, display names and shared secret in the game store's tables.
 * Writes run as one callback inside GameStore's write transaction; reads borrow a connection from
 * it, and the ones whose statements must agree go through a snapshot. Two tables move together:
 * puzzle_entries holds the entry a player made, and puzzle_scores counts the entries at each
 * score, so that ranks and totals come from the counts. RecordEntry adds to both in one
 * transaction, and whatever removes an entry must lower its count too.
 */
#include "server/puzzle/PuzzleStore.h"

namespace wg::server {
namespace {

// A NULL column becomes empty text, which std::stoll and std::stol refuse with an exception, so a
// number missing from a row is an error and not a silent 0.
std::string Text(const SqlRow& row, size_t column) {
    return row.at(column).value_or("");
}

// ToEntry reads these columns by position and RecordEntry binds its values in the same order, so
// the three change together.
const char* ENTRY_COLUMNS = "puzzle, player_id, submission_id, score, finished_at_ms, result_json";

PuzzleEntry ToEntry(const SqlRow& row) {
    return {std::stoll(Text(row, 0)),
            Text(row, 1),
            Text(row, 2),
            static_cast<int32_t>(std::stol(Text(row, 3))),
            std::stoll(Text(row, 4)),
            Text(row, 5)};
}

std::optional<PuzzleEntry> SelectEntry(SqlConnection& db, int64_t puzzle,
                                       const std::string& playerId) {
    auto rows = db.Execute(std::string("SELECT ") + ENTRY_COLUMNS +
                               " FROM puzzle_entries WHERE puzzle = ? AND player_id = ?",
                           {puzzle, playerId})
                    .rows;
    if (rows.empty()) return std::nullopt;
    return ToEntry(rows[0]);
}

// From the score counts: the entries above, below and in all, in one pass over the puzzle's
// distinct scores.
PuzzleStanding Standing(SqlConnection& db, int64_t puzzle, int32_t score) {
    // With 2 entries at 100, 3 at 80 and 1 at 50, a score of 80 finds 2 above, 1 below and 6 in
    // all, which makes rank 3. A puzzle without entries sums to NULL; COALESCE turns that into a 0
    // that can be parsed.
    auto rows = db.Execute(
                      "SELECT COALESCE(SUM(CASE WHEN score > ? THEN entries ELSE 0 END), 0),"
                      " COALESCE(SUM(CASE WHEN score < ? THEN entries ELSE 0 END), 0),"
                      " COALESCE(SUM(entries), 0) FROM puzzle_scores WHERE puzzle = ?",
                      {int64_t{score}, int64_t{score}, puzzle})
                    .rows;
    return {1 + std::stoll(Text(rows.at(0), 0)), std::stoll(Text(rows.at(0), 2)),
            std::stoll(Text(rows.at(0), 1))};
}

int64_t Players(SqlConnection& db, int64_t puzzle) {
    auto rows =
        db.Execute("SELECT COALESCE(SUM(entries), 0) FROM puzzle_scores WHERE puzzle = ?", {puzzle})
            .rows;
    return std::stoll(Text(rows.at(0), 0));
}

// Runs `read` inside one read-only snapshot, so that its statements agree with each other
// while entries keep arriving.
template <class Read>
auto InSnapshot(SqlConnection& db, Read&& read) {
    // PostgreSQL's default level would give each statement a newer view, hence the stricter one;
    // SQLite's deferred transaction fixes its view at the first read and takes no write lock.
    db.Execute(db.Dialect() == SqlDialect::Postgres
                   ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"
                   : "BEGIN DEFERRED");
    try {
        auto result = read();
        db.Execute("COMMIT");
        return result;
    } catch (...) {
        // Ends the transaction before the exception leaves, so that the borrowed connection does
        // not go back with one still open.
        db.Rollback();
        throw;
    }
}

}  // namespace

std::string PuzzleStore::LoadOrCreateSecret(const std::string& name, const std::string& fresh) {
    std::string secret;
    store_.WriteTransaction([&](SqlConnection& db) {
        db.Execute(
            "INSERT INTO server_secrets (name, secret) VALUES (?, ?) ON CONFLICT (name) DO NOTHING",
            {name, fresh});
        // Reads the row back because a skipped insert means that another secret was there first,
        // and `fresh` must then be dropped.
        auto rows = db.Execute("SELECT secret FROM server_secrets WHERE name = ?", {name}).rows;
        if (rows.empty()) throw StorageError("the secret's row vanished after its insert");
        secret = Text(rows[0], 0);
    });
    return secret;
}

PuzzleStore::Recorded PuzzleStore::RecordEntry(const PuzzleEntry& entry) {
    Recorded recorded;
    store_.WriteTransaction([&](SqlConnection& db) {
        // The primary key decides between two parallel entries of one player, in one process
        // or two: PostgreSQL makes the second insert wait for the first and then skip it.
        const int64_t inserted =
            db.Execute("INSERT INTO puzzle_entries (" + std::string(ENTRY_COLUMNS) +
                           ") VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (puzzle, player_id) DO NOTHING",
                       {entry.puzzle, entry.playerId, entry.submissionId, int64_t{entry.score},
                        entry.finishedAtMs, entry.resultJson})
                .changedRows;
        // The count grows only with a new row; a repeated submission would otherwise be counted
        // twice and push lower ranks down.
        if (inserted > 0) {
            db.Execute(
                "INSERT INTO puzzle_scores (puzzle, score, entries) VALUES (?, ?, 1)"
                " ON CONFLICT (puzzle, score) DO UPDATE SET entries = puzzle_scores.entries + 1",
                {entry.puzzle, int64_t{entry.score}});
        }
        // After a skipped insert this is the earlier entry: a player who holds 40 points and sends
        // 55 gets the 40 back, with `created` false.
        auto standing = SelectEntry(db, entry.puzzle, entry.playerId);
        if (!standing) throw StorageError("the entry's row vanished after its insert");
        recorded = {inserted > 0, *standing};
    });
    return recorded;
}

std::optional<PuzzleEntry> PuzzleStore::FindEntry(int64_t puzzle, const std::string& playerId) {
    auto db = store_.ReadConnection();
    return SelectEntry(*db, puzzle, playerId);
}

Leaderboard PuzzleStore::ReadLeaderboard(int64_t puzzle, int64_t limit,
                                         const std::string& playerId) {
    auto db = store_.ReadConnection();
    return InSnapshot(*db, [&] {
        Leaderboard board;
        auto rows = db->Execute(
                          "SELECT e.player_id, e.score, n.display_name FROM puzzle_entries e"
                          " LEFT JOIN puzzle_names n ON n.player_id = e.player_id"
                          " WHERE e.puzzle = ?"
                          " ORDER BY e.score DESC, e.finished_at_ms, e.player_id LIMIT ?",
                          {puzzle, limit})
                        .rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            // The position serves as the rank until a tie replaces it: scores 90, 80, 80, 70 get
            // ranks 1, 2, 2, 4.
            LeaderboardRow row{static_cast<int64_t>(i) + 1, Text(rows[i], 0), rows[i].at(2),
                               static_cast<int32_t>(std::stol(Text(rows[i], 1)))};
            // Every higher score comes before: a tie takes the rank of its first row.
            if (i > 0 && board.top.back().score == row.score) row.rank = board.top.back().rank;
            board.top.push_back(std::move(row));
        }
        board.players = Players(*db, puzzle);
        if (!playerId.empty()) {
            board.own = SelectEntry(*db, puzzle, playerId);
            // Worked out from the score counts and not from `top`, so a player below the limit
            // gets a rank as well.
            if (board.own) board.ownStanding = Standing(*db, puzzle, board.own->score);
        }
        return board;
    });
}

PuzzleStanding PuzzleStore::StandingOf(int64_t puzzle, int32_t score) {
    auto db = store_.ReadConnection();
    return InSnapshot(*db, [&] { return Standing(*db, puzzle, score); });
}

int64_t PuzzleStore::Streak(const std::string& playerId, int64_t today) {
    auto db = store_.ReadConnection();
    // Newest first; the run ends at the first gap, so only that many rows are read.
    auto rows = db->Execute(
                      "SELECT puzzle FROM puzzle_entries WHERE player_id = ? AND puzzle <= ?"
                      " ORDER BY puzzle DESC",
                      {playerId, today})
                    .rows;
    int64_t streak = 0;
    int64_t expected = rows.empty() ? 0 : std::stoll(Text(rows[0], 0));
    // For today 40 and entries 39, 38 and 36, the newest is yesterday's, so the run is alive and
    // reaches 2 before 36 breaks it; with 38 as the newest the answer is 0.
    if (expected < today - 1) return 0;
    for (const auto& row : rows) {
        if (std::stoll(Text(row, 0)) != expected) break;
        ++streak;
        --expected;
    }
    return streak;
}

std::optional<std::string> PuzzleStore::DisplayName(const std::string& playerId) {
    auto db = store_.ReadConnection();
    auto rows =
        db->Execute("SELECT display_name FROM puzzle_names WHERE player_id = ?", {playerId}).rows;
    if (rows.empty()) return std::nullopt;
    return Text(rows[0], 0);
}

void PuzzleStore::SetDisplayName(const std::string& playerId, const std::string& name,
                                 int64_t nowMs) {
    store_.WriteTransaction([&](SqlConnection& db) {
        db.Execute(
            "INSERT INTO puzzle_names (player_id, display_name, updated_at_ms) VALUES (?, ?, ?)"
            " ON CONFLICT (player_id) DO UPDATE SET display_name = excluded.display_name,"
            " updated_at_ms = excluded.updated_at_ms",
            {playerId, name, nowMs});
    });
}

}  // namespace wg::server
