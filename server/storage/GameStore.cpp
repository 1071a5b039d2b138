/*
 * Stores players, sessions, cloud values, daily rewards and analytics events, on PostgreSQL or
 * SQLite. Database work is passed as a callable to Read, which lends it a pooled connection, or to
 * Write, which runs it in a transaction: on a pooled connection for PostgreSQL, through the one
 * GroupCommit writer for SQLite. A callable may run again after a failure, so it must build its
 * result afresh and have no effect outside the database that a second run would double. Operations
 * that read before they write lock the player's row first on PostgreSQL, and repeated requests are
 * recognised by the ids kept in cloud_saves and daily_claims.
 */
#include "server/storage/GameStore.h"

#include <algorithm>

#include "server/cloud/DailyReward.h"
#include "server/storage/Migrations.h"
#include "server/storage/Retry.h"

namespace wg::server {
namespace {

// An expired session still answers "session_expired" (the client then signs in again) for this
// long; after it, the row is purged and the token is simply unknown.
constexpr int64_t EXPIRED_SESSION_KEPT_MS = 30 * MS_PER_DAY;

std::string Text(const SqlRow& row, size_t column) {
    return row.at(column).value_or("");
}

// Rows of (revision, key, value) from the player's row joined with its values: one statement,
// so the values and the revision are one consistent read on either database.
StoredProfile ToProfile(const SqlResult& result) {
    StoredProfile profile;
    for (const auto& row : result.rows) {
        // The join repeats the same revision on its rows. An unknown player yields no row, and the
        // profile keeps its initial state.
        profile.revision = std::stoll(Text(row, 0));
        // A NULL key comes from the LEFT JOIN when no value matched: the row then carries the
        // revision alone.
        if (row.at(1)) profile.values[*row[1]] = Text(row, 2);
    }
    return profile;
}

// PostgreSQL's row lock that orders the writers of one player; it lets sessions and values that
// reference the row be inserted meanwhile. SQLite's write lock, taken at BEGIN, already does.
std::string PlayerRowLock(SqlConnection& db) {
    return db.Dialect() == SqlDialect::Postgres ? " FOR NO KEY UPDATE" : "";
}

// Whether writing `values` keeps the player's store within `quota`; bytes, not characters, on
// both back ends.
bool WithinQuota(SqlConnection& db, const std::string& playerId,
                 const std::vector<StoredValue>& values, const CloudQuota& quota) {
    // SQLite's length() counts characters for text and bytes for a blob, hence the casts.
    const std::string size =
        db.Dialect() == SqlDialect::Postgres
            ? "octet_length(key_name) + octet_length(value_json)"
            : "length(CAST(key_name AS BLOB)) + length(CAST(value_json AS BLOB))";
    std::map<std::string, int64_t> stored;
    for (const auto& row :
         db.Execute("SELECT key_name, " + size + " FROM cloud_values WHERE player_id = ?",
                    {playerId})
             .rows)
        stored[Text(row, 0)] = std::stoll(Text(row, 1));
    int64_t keys = static_cast<int64_t>(stored.size());
    int64_t bytes = 0;
    for (const auto& [key, size] : stored)
        bytes += size;
    // Works out the totals as they would be after the write. With key "a" stored at 10 bytes, a
    // new 5-byte value for "a" replaces those 10 by 1 + 5 = 6, and a new key "bc" with 4 bytes
    // adds 6 more: 2 keys, 12 bytes. A key is expected once in `values`, since its old size is
    // taken off at each mention.
    for (const auto& value : values) {
        auto old = stored.find(value.key);
        if (old == stored.end()) {
            ++keys;
        } else {
            bytes -= old->second;
        }
        bytes += int64_t(value.key.size() + value.json.size());
    }
    return keys <= quota.keys && bytes <= quota.bytes;
}

void UpsertValues(SqlConnection& db, const std::string& playerId,
                  const std::vector<StoredValue>& values, int64_t nowMs) {
    for (const auto& value : values) {
        db.Execute(
            "INSERT INTO cloud_values (player_id, key_name, value_type, value_json,"
            " updated_at_ms) VALUES (?, ?, ?, ?, ?)"
            " ON CONFLICT (player_id, key_name) DO UPDATE SET"
            " value_type = excluded.value_type, value_json = excluded.value_json,"
            " updated_at_ms = excluded.updated_at_ms",
            {playerId, value.key, value.type, value.json, nowMs});
    }
}

// Everything kept of the player, read in one snapshot on `connection`.
std::optional<AccountRecord> ExportFrom(SqlConnection& connection, const std::string& playerId) {
    SqlConnection* db = &connection;
    // One snapshot, taking no write lock: a save landing meanwhile is wholly in the copy or not
    // at all.
    db->Execute(db->Dialect() == SqlDialect::Postgres
                    ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"
                    : "BEGIN DEFERRED");
    // Kept as a lambda so that its early return for an unknown player also passes the COMMIT
    // below.
    auto read = [&]() -> std::optional<AccountRecord> {
        auto player = db->Execute(
                            "SELECT provider, subject, created_at_ms, cloud_revision FROM players"
                            " WHERE player_id = ?",
                            {playerId})
                          .rows;
        if (player.empty()) return std::nullopt;
        AccountRecord record;
        record.provider = Text(player[0], 0);
        record.subject = Text(player[0], 1);
        record.createdAtMs = std::stoll(Text(player[0], 2));
        record.profile.revision = std::stoll(Text(player[0], 3));
        for (const auto& row : db->Execute("SELECT key_name, value_type, value_json FROM"
                                           " cloud_values WHERE player_id = ?",
                                           {playerId})
                                   .rows) {
            record.valueTypes[Text(row, 0)] = Text(row, 1);
            record.profile.values[Text(row, 0)] = Text(row, 2);
        }
        auto reward =
            db->Execute("SELECT last_claim_day, streak FROM daily_rewards WHERE player_id = ?",
                        {playerId})
                .rows;
        if (!reward.empty())
            record.dailyReward = {std::stoll(Text(reward[0], 0)), std::stoi(Text(reward[0], 1))};
        // The export lists when sessions began and end; the token hashes stay out of it.
        for (const auto& row : db->Execute("SELECT created_at_ms, expires_at_ms FROM sessions"
                                           " WHERE player_id = ? ORDER BY created_at_ms",
                                           {playerId})
                                   .rows)
            record.sessions.push_back({std::stoll(Text(row, 0)), std::stoll(Text(row, 1))});
        for (const auto& row :
             db->Execute("SELECT name, network, rewarded, received_at_ms FROM analytics_events"
                         " WHERE player_id = ? ORDER BY received_at_ms",
                         {playerId})
                 .rows)
            record.events.push_back(
                {{Text(row, 0), Text(row, 1), Text(row, 2) == "1"}, std::stoll(Text(row, 3))});
        auto name =
            db->Execute("SELECT display_name FROM puzzle_names WHERE player_id = ?", {playerId})
                .rows;
        if (!name.empty()) record.displayName = Text(name[0], 0);
        for (const auto& row : db->Execute("SELECT puzzle, score, finished_at_ms FROM"
                                           " puzzle_entries WHERE player_id = ? ORDER BY puzzle",
                                           {playerId})
                                   .rows)
            record.puzzleEntries.push_back(
                {std::stoll(Text(row, 0)), std::stoll(Text(row, 1)), std::stoll(Text(row, 2))});
        return record;
    };
    try {
        auto record = read();
        db->Execute("COMMIT");
        return record;
    } catch (...) {
        // Without this the pooled connection would go back to the pool inside an open transaction.
        db->Rollback();
        throw;
    }
}

}  // namespace

GameStore::GameStore(std::unique_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {
    auto connection = pool_->Acquire();
    dialect_ = connection->Dialect();
    // The tables are brought up to date before the writer exists and before other methods can run,
    // since their statements expect the current schema.
    Migrate(*connection);
    // The SQLite writer keeps its connection for good, so it gets one outside the pool and takes
    // no place from the readers. A null `writer_` is how Write knows that it is on PostgreSQL.
    if (connection->Dialect() == SqlDialect::Sqlite)
        writer_ = std::make_unique<GroupCommit>(pool_->OpenDedicated());
}

GameStore::~GameStore() = default;

template <class Work>
auto GameStore::Read(Work&& work) {
    return WithRetries(
        [&] {
            // Acquired inside the retried part: a broken connection is dropped when its lease
            // ends, and the next attempt starts with another lease instead of the same dead
            // connection.
            auto db = pool_->Acquire();
            return work(*db);
        },
        [this] { ++retries_; });
}

uint64_t GameStore::Retries() const {
    // `retries_` counts the reads and the pooled writes; the SQLite writer keeps its own count,
    // added when there is one.
    return retries_ + (writer_ ? writer_->Retries() : 0);
}

template <class Work>
auto GameStore::Write(Work&& work) {
    using Result = decltype(work(std::declval<SqlConnection&>()));
    // PostgreSQL lets several writers work in parallel, so each attempt takes its own connection
    // and a whole new transaction; the row locks inside `work` order those that touch one player.
    if (!writer_) {
        return WithRetries(
            [&] {
                auto db = pool_->Acquire();
                return InTransaction(*db, [&] { return work(*db); });
            },
            [this] { ++retries_; });
    }
    if constexpr (std::is_void_v<Result>) {
        writer_->Run([&](SqlConnection& db) { work(db); });
    } else {
        // The writer's callback returns nothing, so the result travels out through this optional;
        // `emplace` replaces what an earlier attempt left. Reading it afterwards needs Run to
        // return only once the work is done, and to throw when it failed. A void result cannot be
        // held this way, hence the branch above.
        std::optional<Result> result;
        writer_->Run([&](SqlConnection& db) { result.emplace(work(db)); });
        return std::move(*result);
    }
}

void GameStore::WriteTransaction(const std::function<void(SqlConnection&)>& work) {
    // The way in for classes such as PuzzleStore, as the Write template is defined in this file.
    // Results leave through what `work` captures, which a second run must overwrite and not add
    // to.
    Write([&](SqlConnection& db) { work(db); });
}

std::string GameStore::FindOrCreatePlayer(const std::string& provider, const std::string& subject,
                                          const std::string& newPlayerId, int64_t nowMs) {
    return Write([&](SqlConnection& db) {
        db.Execute(
            "INSERT INTO players (player_id, provider, subject, created_at_ms) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (provider, subject) DO NOTHING",
            {newPlayerId, provider, subject, nowMs});
        // Looks the id up instead of returning `newPlayerId`, which counts only if the insert took
        // place: for a known provider and subject, the id from the first sign-in comes back.
        auto rows = db.Execute("SELECT player_id FROM players WHERE provider = ? AND subject = ?",
                               {provider, subject})
                        .rows;
        if (rows.empty()) throw StorageError("the player row vanished after its insert");
        return Text(rows[0], 0);
    });
}

void GameStore::CreateSession(const std::string& tokenHash, const std::string& playerId,
                              int64_t nowMs, int64_t expiresAtMs, int64_t keepNewest) {
    Write([&](SqlConnection& db) {
        // Housekeeping rides on each sign-in and covers the rows of all players. A session that
        // expired 29 days ago stays, one that expired 31 days ago goes.
        db.Execute("DELETE FROM sessions WHERE expires_at_ms < ?",
                   {nowMs - EXPIRED_SESSION_KEPT_MS});
        // Once its id is purged, a repeated save or claim is no longer recognised and is handled
        // as a new one, so the kept time must outlast the clients' retries.
        db.Execute("DELETE FROM cloud_saves WHERE received_at_ms < ?",
                   {nowMs - REQUEST_ID_KEPT_MS});
        db.Execute("DELETE FROM daily_claims WHERE received_at_ms < ?",
                   {nowMs - REQUEST_ID_KEPT_MS});
        db.Execute(
            "INSERT INTO sessions (token_hash, player_id, created_at_ms, expires_at_ms)"
            " VALUES (?, ?, ?, ?)",
            {tokenHash, playerId, nowMs, expiresAtMs});
        // Runs after the insert, so the new session counts towards `keepNewest`: with 3, a fourth
        // session pushes out the oldest. Where several began in the same millisecond, `token_hash
        // = ?` sorts the new one first, so that it is not the one dropped.
        db.Execute(
            "DELETE FROM sessions WHERE player_id = ? AND token_hash NOT IN"
            " (SELECT token_hash FROM sessions WHERE player_id = ?"
            " ORDER BY created_at_ms DESC, token_hash = ? DESC LIMIT ?)",
            {playerId, playerId, tokenHash, keepNewest});
    });
}

std::optional<SessionRecord> GameStore::FindSession(const std::string& tokenHash) {
    auto rows = Read([&](SqlConnection& db) {
        return db
            .Execute("SELECT player_id, expires_at_ms FROM sessions WHERE token_hash = ?",
                     {tokenHash})
            .rows;
    });
    if (rows.empty()) return std::nullopt;
    // An expired session is returned like a live one; the caller compares the expiry time and can
    // so tell "expired" from "unknown".
    return SessionRecord{Text(rows[0], 0), std::stoll(Text(rows[0], 1))};
}

void GameStore::DeleteSession(const std::string& tokenHash) {
    Write([&](SqlConnection& db) {
        db.Execute("DELETE FROM sessions WHERE token_hash = ?", {tokenHash});
    });
}

void GameStore::StoreDevelopmentCode(const std::string& codeHash, const std::string& account,
                                     int64_t expiresAtMs) {
    Write([&](SqlConnection& db) {
        db.Execute(
            "INSERT INTO development_codes (code_hash, account, expires_at_ms) VALUES (?, ?, ?)",
            {codeHash, account, expiresAtMs});
    });
}

std::optional<std::string> GameStore::ConsumeDevelopmentCode(const std::string& codeHash,
                                                             int64_t nowMs) {
    // The delete is what claims the code: of two parallel sign-ins with one code, one deletes
    // the row and the other finds nothing.
    auto rows = Write([&](SqlConnection& db) {
        return db
            .Execute(
                "DELETE FROM development_codes WHERE code_hash = ?"
                " RETURNING account, expires_at_ms",
                {codeHash})
            .rows;
    });
    // The expiry is checked after the delete has been committed, so an expired code is used up
    // too. A code whose expiry equals `nowMs` no longer counts.
    if (rows.empty() || std::stoll(Text(rows[0], 1)) <= nowMs) return std::nullopt;
    return Text(rows[0], 0);
}

StoredProfile GameStore::LoadValues(const std::string& playerId,
                                    const std::vector<std::string>& keys) {
    // The key filter belongs to the join and not to the WHERE: a player who has none of the keys
    // still gives one row, and with it the revision. The keys are bound as parameters, two of them
    // giving "IN (?, ?)", and the player id follows last, as its placeholder does.
    std::string sql =
        "SELECT p.cloud_revision, v.key_name, v.value_json FROM players p"
        " LEFT JOIN cloud_values v ON v.player_id = p.player_id AND v.key_name IN (";
    std::vector<SqlValue> params;
    for (size_t i = 0; i < keys.size(); ++i) {
        sql += i ? ", ?" : "?";
        params.emplace_back(keys[i]);
    }
    // An empty list still reads the revision: `IN (NULL)` matches no key.
    if (keys.empty()) sql += "NULL";
    sql += ") WHERE p.player_id = ?";
    params.emplace_back(playerId);
    return Read([&](SqlConnection& db) { return ToProfile(db.Execute(sql, params)); });
}

StoredProfile GameStore::LoadValuesPage(const std::string& playerId, const std::string& afterKey,
                                        int64_t limit, bool& more) {
    // Byte order on both back ends, whatever PostgreSQL's collation: the cursor is a key, and
    // the next page must start exactly after it.
    const std::string byBytes = dialect_ == SqlDialect::Postgres ? " COLLATE \"C\"" : "";
    // One row past the page tells whether another follows.
    auto profile = Read([&](SqlConnection& db) {
        // The limit sits in the subquery, where it counts values, and the outer join keeps the
        // player's row, so a page past the last key still brings the revision. An empty `afterKey`
        // starts at the first key, since non-empty text sorts after it.
        return ToProfile(
            db.Execute("SELECT p.cloud_revision, v.key_name, v.value_json FROM players p"
                       " LEFT JOIN (SELECT player_id, key_name, value_json FROM cloud_values"
                       " WHERE player_id = ? AND key_name" +
                           byBytes + " > ? ORDER BY key_name" + byBytes +
                           " LIMIT ?) v ON v.player_id = p.player_id"
                           " WHERE p.player_id = ?",
                       {playerId, afterKey, limit + 1, playerId}));
    });
    // With a limit of 2 and keys a, b, c left, three rows arrive: `more` becomes true, c is taken
    // off, and the caller goes on with b as the cursor. Erasing the last element needs `values` to
    // be sorted by bytes, as the query is.
    more = static_cast<int64_t>(profile.values.size()) > limit;
    if (more) profile.values.erase(std::prev(profile.values.end()));
    return profile;
}

SaveResult GameStore::SaveValues(const std::string& playerId,
                                 const std::vector<StoredValue>& values, int64_t nowMs,
                                 std::optional<int64_t> baseRevision, const std::string& saveId,
                                 const CloudQuota& quota) {
    return Write([&](SqlConnection& db) {
        // The lock comes first: two saves of one player, in one process or two, then see each
        // other's revision and save id, and exactly one of two saves on one base is written.
        auto player =
            db.Execute("SELECT cloud_revision FROM players WHERE player_id = ?" + PlayerRowLock(db),
                       {playerId})
                .rows;
        if (player.empty()) throw StorageError("a save for a player without a row");
        int64_t current = std::stoll(Text(player[0], 0));
        if (!saveId.empty()) {
            auto seen = db.Execute(
                              "SELECT saved, revision, entry_count FROM cloud_saves"
                              " WHERE player_id = ? AND save_id = ?",
                              {playerId, saveId})
                            .rows;
            // A repeated save id gets the first answer again and writes nothing, even if the
            // revision has moved on since; a client that lost the reply can so send the same save
            // once more.
            if (!seen.empty())
                return SaveResult{Text(seen[0], 0) == "1", std::stoll(Text(seen[0], 1)),
                                  std::stoll(Text(seen[0], 2))};
        }
        SaveResult result{false, current, 0};
        // The quota is looked at only for a save that would be written; one on an outdated base is
        // reported as a conflict, whatever its size.
        if ((!baseRevision || *baseRevision == current) &&
            !WithinQuota(db, playerId, values, quota)) {
            result.overQuota = true;
            // Returns before the save id is recorded, so the same id is judged anew when it comes
            // again, for instance after values have shrunk.
            return result;
        }
        // With the store at revision 7, a save based on 7 is written and gives revision 8; one
        // based on 6 writes nothing and answers `saved` false with revision 7, from which the
        // client can catch up. Without a base the save is written regardless.
        if (!baseRevision || *baseRevision == current) {
            UpsertValues(db, playerId, values, nowMs);
            result = {true, current + 1, static_cast<int64_t>(values.size())};
            db.Execute("UPDATE players SET cloud_revision = ? WHERE player_id = ?",
                       {result.revision, playerId});
        }
        // A conflict is recorded as well, so its repeat gets the same refusal. The record shares
        // the transaction with the values: neither can exist without the other.
        if (!saveId.empty()) {
            db.Execute(
                "INSERT INTO cloud_saves (player_id, save_id, saved, revision, entry_count,"
                " received_at_ms) VALUES (?, ?, ?, ?, ?, ?)",
                {playerId, saveId, int64_t{result.saved}, result.revision, result.entries, nowMs});
        }
        return result;
    });
}

void GameStore::SaveServerValue(const std::string& playerId, const StoredValue& value,
                                int64_t nowMs) {
    // Leaves the player's revision as it is and skips the quota, so a value set by the server does
    // not turn the client's next save into a conflict.
    Write([&](SqlConnection& db) { UpsertValues(db, playerId, {value}, nowMs); });
}

int GameStore::ClaimDailyReward(const std::string& playerId, int64_t nowMs,
                                const std::string& claimId) {
    return Write([&](SqlConnection& db) {
        std::string lockRow = db.Dialect() == SqlDialect::Postgres ? " FOR UPDATE" : "";
        // The row exists before it is read, so that PostgreSQL's row lock orders two parallel
        // first claims too (SQLite's write lock, taken at BEGIN, already does).
        db.Execute(
            "INSERT INTO daily_rewards (player_id, last_claim_day, streak) VALUES (?, ?, 0)"
            " ON CONFLICT (player_id) DO NOTHING",
            {playerId, int64_t{-2}});
        auto rows =
            db.Execute(
                  "SELECT last_claim_day, streak FROM daily_rewards WHERE player_id = ?" + lockRow,
                  {playerId})
                .rows;
        if (!claimId.empty()) {
            // Behind the row lock, so a claim id seen here was committed before.
            auto seen = db.Execute(
                              "SELECT day_count FROM daily_claims WHERE player_id = ? AND"
                              " claim_id = ?",
                              {playerId, claimId})
                            .rows;
            // The recorded day count is returned as it was, 0 included, so a repeated claim
            // neither pays twice nor moves the streak.
            if (!seen.empty()) return std::stoi(Text(seen[0], 0));
        }
        std::optional<RewardState> previous;
        // A streak of 0 marks the row just inserted as a placeholder: it is treated as no earlier
        // claim, and its made-up last day does not reach the decision.
        if (!rows.empty() && std::stoi(Text(rows[0], 1)) > 0)
            previous = RewardState{std::stoll(Text(rows[0], 0)), std::stoi(Text(rows[0], 1))};
        auto decision = DecideDailyReward(previous, UtcDay(nowMs));
        // A `dayCount` of 0 grants nothing, and the stored day and streak stay untouched; the
        // claim id is still recorded below with that 0.
        if (decision.dayCount > 0) {
            db.Execute(
                "UPDATE daily_rewards SET last_claim_day = ?, streak = ? WHERE player_id = ?",
                {decision.next.lastClaimDay, int64_t{decision.next.streak}, playerId});
        }
        if (!claimId.empty()) {
            db.Execute(
                "INSERT INTO daily_claims (player_id, claim_id, claim_day, day_count,"
                " received_at_ms) VALUES (?, ?, ?, ?, ?)",
                {playerId, claimId, UtcDay(nowMs), int64_t{decision.dayCount}, nowMs});
        }
        return decision.dayCount;
    });
}

bool GameStore::AddEvents(const std::string& playerId, const std::vector<AnalyticsEvent>& events,
                          int64_t nowMs, int64_t perDay) {
    return Write([&](SqlConnection& db) {
        // Cuts the time back to UTC midnight: 86,400,005 becomes 86,400,000. The daily limit thus
        // starts over at midnight and is no sliding 24 hours.
        const int64_t dayStart = nowMs - nowMs % MS_PER_DAY;
        // Read for its lock alone: without it, two parallel batches on PostgreSQL could both count
        // the same rows, both fit, and together pass the limit.
        db.Execute("SELECT 1 FROM players WHERE player_id = ?" + PlayerRowLock(db), {playerId});
        auto rows = db.Execute(
                          "SELECT COUNT(*) FROM analytics_events"
                          " WHERE player_id = ? AND received_at_ms >= ?",
                          {playerId, dayStart})
                        .rows;
        // A batch is taken whole or not at all: with 98 events stored and a limit of 100, two more
        // are accepted and three are refused.
        if (std::stoll(Text(rows.at(0), 0)) + int64_t(events.size()) > perDay) return false;
        for (const auto& event : events) {
            db.Execute(
                "INSERT INTO analytics_events (player_id, name, network, rewarded,"
                " received_at_ms) VALUES (?, ?, ?, ?, ?)",
                {playerId, event.name, event.network, int64_t{event.rewarded}, nowMs});
        }
        return true;
    });
}

void GameStore::Ping() {
    // Goes through Read, so it also tests whether a connection can be had from the pool; a lasting
    // failure reaches the caller as an exception.
    Read([](SqlConnection& db) { return db.Execute("SELECT 1"); });
}

std::vector<EventCount> GameStore::CountEvents(const std::string& playerId) {
    auto rows = Read([&](SqlConnection& db) {
        return db
            .Execute(
                "SELECT name, network, rewarded, COUNT(*) FROM analytics_events"
                " WHERE player_id = ? GROUP BY name, network, rewarded"
                " ORDER BY name, network, rewarded",
                {playerId})
            .rows;
    });
    std::vector<EventCount> counts;
    for (const auto& row : rows)
        counts.push_back(
            {{Text(row, 0), Text(row, 1), Text(row, 2) == "1"}, std::stoll(Text(row, 3))});
    return counts;
}

int64_t GameStore::RevokeSessions(const std::string& playerId) {
    return Write([&](SqlConnection& db) {
        // Ends the player's sessions on all devices and returns how many rows that removed,
        // expired ones still kept included.
        return db.Execute("DELETE FROM sessions WHERE player_id = ?", {playerId}).changedRows;
    });
}

void GameStore::DeleteAccount(const std::string& playerId) {
    // The score counts are lowered while the entries still exist, because the EXISTS finds the
    // scores through them. A player has one entry per puzzle, so taking 1 off each matching count
    // is exact. A count that reaches 0 stays as a row and adds nothing to the sums.
    Write([&](SqlConnection& db) {
        // The player's entries leave the daily puzzles' score counts first.
        db.Execute(
            "UPDATE puzzle_scores SET entries = entries - 1 WHERE EXISTS (SELECT 1 FROM"
            " puzzle_entries e WHERE e.player_id = ? AND e.puzzle = puzzle_scores.puzzle AND"
            " e.score = puzzle_scores.score)",
            {playerId});
        // Every table that names the player, the players row last (the others refer to it).
        for (const char* table :
             {"cloud_values", "cloud_saves", "daily_claims", "daily_rewards", "analytics_events",
              "puzzle_entries", "puzzle_names", "sessions", "players"}) {
            // A table name cannot be bound as a parameter, so it is joined into the text; the
            // names come from the fixed list above.
            db.Execute(std::string("DELETE FROM ") + table + " WHERE player_id = ?", {playerId});
        }
    });
}

std::optional<AccountRecord> GameStore::ExportAccount(const std::string& playerId) {
    // ExportFrom opens its own read-only transaction and starts with an empty record, so Read can
    // run it again after a failure without mixing two attempts.
    return Read([&](SqlConnection& connection) { return ExportFrom(connection, playerId); });
}

}  // namespace wg::server
