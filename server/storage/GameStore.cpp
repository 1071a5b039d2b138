#include "server/storage/GameStore.h"

#include "server/cloud/DailyReward.h"
#include "server/storage/Migrations.h"

namespace wg::server {
namespace {

// An expired session still answers "session_expired" (the client then signs in again) for this
// long; after it, the row is purged and the token is simply unknown.
constexpr int64_t EXPIRED_SESSION_KEPT_MS = 30 * MS_PER_DAY;

std::string Text(const SqlRow& row, size_t column) {
    return row.at(column).value_or("");
}

ValueMap ToValueMap(const SqlResult& result) {
    ValueMap values;
    for (const auto& row : result.rows)
        values[Text(row, 0)] = Text(row, 1);
    return values;
}

}  // namespace

GameStore::GameStore(std::unique_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {
    auto connection = pool_->Acquire();
    Migrate(*connection);
    if (connection->Dialect() == SqlDialect::Sqlite)
        writer_ = std::make_unique<GroupCommit>(pool_->OpenDedicated());
}

GameStore::~GameStore() = default;

template <class Work>
auto GameStore::Write(Work&& work) {
    using Result = decltype(work(std::declval<SqlConnection&>()));
    if (!writer_) {
        auto db = pool_->Acquire();
        return InTransaction(*db, [&] { return work(*db); });
    }
    if constexpr (std::is_void_v<Result>) {
        writer_->Run([&](SqlConnection& db) { work(db); });
    } else {
        std::optional<Result> result;
        writer_->Run([&](SqlConnection& db) { result.emplace(work(db)); });
        return std::move(*result);
    }
}

std::string GameStore::FindOrCreatePlayer(const std::string& provider, const std::string& subject,
                                          const std::string& newPlayerId, int64_t nowMs) {
    return Write([&](SqlConnection& db) {
        db.Execute(
            "INSERT INTO players (player_id, provider, subject, created_at_ms) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (provider, subject) DO NOTHING",
            {newPlayerId, provider, subject, nowMs});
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
        db.Execute("DELETE FROM sessions WHERE expires_at_ms < ?",
                   {nowMs - EXPIRED_SESSION_KEPT_MS});
        db.Execute(
            "INSERT INTO sessions (token_hash, player_id, created_at_ms, expires_at_ms)"
            " VALUES (?, ?, ?, ?)",
            {tokenHash, playerId, nowMs, expiresAtMs});
        db.Execute(
            "DELETE FROM sessions WHERE player_id = ? AND token_hash NOT IN"
            " (SELECT token_hash FROM sessions WHERE player_id = ?"
            " ORDER BY created_at_ms DESC, token_hash = ? DESC LIMIT ?)",
            {playerId, playerId, tokenHash, keepNewest});
    });
}

std::optional<SessionRecord> GameStore::FindSession(const std::string& tokenHash) {
    auto db = pool_->Acquire();
    auto rows = db->Execute("SELECT player_id, expires_at_ms FROM sessions WHERE token_hash = ?",
                            {tokenHash})
                    .rows;
    if (rows.empty()) return std::nullopt;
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
    if (rows.empty() || std::stoll(Text(rows[0], 1)) <= nowMs) return std::nullopt;
    return Text(rows[0], 0);
}

ValueMap GameStore::LoadValues(const std::string& playerId, const std::vector<std::string>& keys) {
    if (keys.empty()) return {};
    std::string sql =
        "SELECT key_name, value_json FROM cloud_values WHERE player_id = ? AND"
        " key_name IN (";
    std::vector<SqlValue> params{playerId};
    for (size_t i = 0; i < keys.size(); ++i) {
        sql += i ? ", ?" : "?";
        params.emplace_back(keys[i]);
    }
    sql += ")";
    auto db = pool_->Acquire();
    return ToValueMap(db->Execute(sql, params));
}

ValueMap GameStore::LoadAllValues(const std::string& playerId) {
    auto db = pool_->Acquire();
    return ToValueMap(db->Execute(
        "SELECT key_name, value_json FROM cloud_values WHERE player_id = ?", {playerId}));
}

void GameStore::SaveValues(const std::string& playerId, const std::vector<StoredValue>& values,
                           int64_t nowMs) {
    Write([&](SqlConnection& db) {
        for (const auto& value : values) {
            db.Execute(
                "INSERT INTO cloud_values (player_id, key_name, value_type, value_json,"
                " updated_at_ms) VALUES (?, ?, ?, ?, ?)"
                " ON CONFLICT (player_id, key_name) DO UPDATE SET"
                " value_type = excluded.value_type, value_json = excluded.value_json,"
                " updated_at_ms = excluded.updated_at_ms",
                {playerId, value.key, value.type, value.json, nowMs});
        }
    });
}

int GameStore::ClaimDailyReward(const std::string& playerId, int64_t nowMs) {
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
        std::optional<RewardState> previous;
        if (!rows.empty() && std::stoi(Text(rows[0], 1)) > 0)
            previous = RewardState{std::stoll(Text(rows[0], 0)), std::stoi(Text(rows[0], 1))};
        auto decision = DecideDailyReward(previous, UtcDay(nowMs));
        if (decision.dayCount > 0) {
            db.Execute(
                "UPDATE daily_rewards SET last_claim_day = ?, streak = ? WHERE player_id = ?",
                {decision.next.lastClaimDay, int64_t{decision.next.streak}, playerId});
        }
        return decision.dayCount;
    });
}

bool GameStore::AddEvents(const std::string& playerId, const std::vector<AnalyticsEvent>& events,
                          int64_t nowMs, int64_t perDay) {
    return Write([&](SqlConnection& db) {
        const int64_t dayStart = nowMs - nowMs % MS_PER_DAY;
        auto rows = db.Execute(
                          "SELECT COUNT(*) FROM analytics_events"
                          " WHERE player_id = ? AND received_at_ms >= ?",
                          {playerId, dayStart})
                        .rows;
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
    auto db = pool_->Acquire();
    db->Execute("SELECT 1");
}

std::vector<EventCount> GameStore::CountEvents(const std::string& playerId) {
    auto db = pool_->Acquire();
    auto rows = db->Execute(
                      "SELECT name, network, rewarded, COUNT(*) FROM analytics_events"
                      " WHERE player_id = ? GROUP BY name, network, rewarded"
                      " ORDER BY name, network, rewarded",
                      {playerId})
                    .rows;
    std::vector<EventCount> counts;
    for (const auto& row : rows)
        counts.push_back(
            {{Text(row, 0), Text(row, 1), Text(row, 2) == "1"}, std::stoll(Text(row, 3))});
    return counts;
}

}  // namespace wg::server
