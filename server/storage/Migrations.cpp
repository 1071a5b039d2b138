#include "server/storage/Migrations.h"

#include <array>
#include <string>

namespace wg::server {
namespace {

// Each step is a list of statements valid in both SQLite and PostgreSQL. Never edit a step that
// has shipped: add a new one.
const std::array<std::vector<const char*>, 3> kSteps = {{
    {
        "CREATE TABLE players ("
        " player_id TEXT PRIMARY KEY,"
        " provider TEXT NOT NULL,"
        " subject TEXT NOT NULL,"
        " created_at_ms BIGINT NOT NULL,"
        " UNIQUE (provider, subject))",
        "CREATE TABLE sessions ("
        " token_hash TEXT PRIMARY KEY,"
        " player_id TEXT NOT NULL REFERENCES players (player_id),"
        " created_at_ms BIGINT NOT NULL,"
        " expires_at_ms BIGINT NOT NULL)",
        "CREATE INDEX sessions_by_expiry ON sessions (expires_at_ms)",
        "CREATE TABLE development_codes ("
        " code_hash TEXT PRIMARY KEY,"
        " account TEXT NOT NULL,"
        " expires_at_ms BIGINT NOT NULL)",
        "CREATE TABLE cloud_values ("
        " player_id TEXT NOT NULL REFERENCES players (player_id),"
        " key_name TEXT NOT NULL,"
        " value_type TEXT NOT NULL,"
        " value_json TEXT NOT NULL,"
        " updated_at_ms BIGINT NOT NULL,"
        " PRIMARY KEY (player_id, key_name))",
        "CREATE TABLE daily_rewards ("
        " player_id TEXT PRIMARY KEY REFERENCES players (player_id),"
        " last_claim_day BIGINT NOT NULL,"
        " streak INTEGER NOT NULL)",
        "CREATE TABLE analytics_events ("
        " player_id TEXT NOT NULL REFERENCES players (player_id),"
        " name TEXT NOT NULL,"
        " network TEXT NOT NULL,"
        " rewarded INTEGER NOT NULL,"
        " received_at_ms BIGINT NOT NULL)",
        "CREATE INDEX analytics_by_player ON analytics_events (player_id)",
    },
    {
        // The revision of the player's cloud profile, raised by every accepted save; the saves
        // and daily claims already answered, by the id their client made, so that a retried
        // request is answered again instead of applied again.
        "ALTER TABLE players ADD COLUMN cloud_revision BIGINT NOT NULL DEFAULT 0",
        "CREATE TABLE cloud_saves ("
        " player_id TEXT NOT NULL REFERENCES players (player_id),"
        " save_id TEXT NOT NULL,"
        " saved INTEGER NOT NULL,"
        " revision BIGINT NOT NULL,"
        " entry_count INTEGER NOT NULL,"
        " received_at_ms BIGINT NOT NULL,"
        " PRIMARY KEY (player_id, save_id))",
        "CREATE INDEX cloud_saves_by_age ON cloud_saves (received_at_ms)",
        "CREATE TABLE daily_claims ("
        " player_id TEXT NOT NULL REFERENCES players (player_id),"
        " claim_id TEXT NOT NULL,"
        " claim_day BIGINT NOT NULL,"
        " day_count INTEGER NOT NULL,"
        " received_at_ms BIGINT NOT NULL,"
        " PRIMARY KEY (player_id, claim_id))",
        "CREATE INDEX daily_claims_by_age ON daily_claims (received_at_ms)",
    },
    {
        // The daily puzzle: secrets the server makes once and every process shares (the key
        // of the day's word), the names players show, one scored entry per player and puzzle
        // with the answer its submission id is answered with again, and how many entries of a
        // puzzle have each score, kept with the entries: a rank is a sum over a few hundred
        // scores, not a count over a hundred thousand entries. The top of a board reads the
        // entries in rank order from their index.
        "CREATE TABLE server_secrets ("
        " name TEXT PRIMARY KEY,"
        " secret TEXT NOT NULL)",
        "CREATE TABLE puzzle_names ("
        " player_id TEXT PRIMARY KEY REFERENCES players (player_id),"
        " display_name TEXT NOT NULL,"
        " updated_at_ms BIGINT NOT NULL)",
        "CREATE TABLE puzzle_entries ("
        " puzzle BIGINT NOT NULL,"
        " player_id TEXT NOT NULL REFERENCES players (player_id),"
        " submission_id TEXT NOT NULL,"
        " score INTEGER NOT NULL,"
        " finished_at_ms BIGINT NOT NULL,"
        " result_json TEXT NOT NULL,"
        " PRIMARY KEY (puzzle, player_id))",
        "CREATE INDEX puzzle_entries_by_rank ON puzzle_entries"
        " (puzzle, score DESC, finished_at_ms, player_id)",
        "CREATE INDEX puzzle_entries_by_player ON puzzle_entries (player_id)",
        "CREATE TABLE puzzle_scores ("
        " puzzle BIGINT NOT NULL,"
        " score INTEGER NOT NULL,"
        " entries BIGINT NOT NULL,"
        " PRIMARY KEY (puzzle, score))",
    },
}};

// Any fixed number: it names the lock that serialises start-ups on one PostgreSQL database.
constexpr int64_t MIGRATION_LOCK = 0x77676d6967;

}  // namespace

int Migrate(SqlConnection& connection) {
    return InTransaction(connection, [&] {
        if (connection.Dialect() == SqlDialect::Postgres)
            connection.Execute("SELECT pg_advisory_xact_lock(?)", {MIGRATION_LOCK});
        connection.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        auto rows = connection.Execute("SELECT version FROM schema_version").rows;
        int version = 0;
        if (rows.empty()) {
            connection.Execute("INSERT INTO schema_version (version) VALUES (0)");
        } else {
            version = std::stoi(rows[0][0].value_or("0"));
        }
        if (version > static_cast<int>(kSteps.size()))
            throw StorageError("the database has schema version " + std::to_string(version) +
                               ", newer than this server knows (" + std::to_string(kSteps.size()) +
                               ")");
        for (size_t step = version; step < kSteps.size(); ++step) {
            for (const char* statement : kSteps[step])
                connection.Execute(statement);
        }
        connection.Execute("UPDATE schema_version SET version = ?",
                           {static_cast<int64_t>(kSteps.size())});
        return static_cast<int>(kSteps.size());
    });
}

}  // namespace wg::server
