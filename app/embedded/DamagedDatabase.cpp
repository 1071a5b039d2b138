#include "app/embedded/DamagedDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace wg {
namespace {

bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Empty when SQLite reads the whole file; else what it found wrong. Errors that say nothing
// about the file's content (busy, no permission) count as no damage: the file is left alone and
// the server reports them as it starts.
std::string DamageOf(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    std::string damage;
    int rc = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* check = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(check);
        if (rc != SQLITE_ROW) break;
        auto line = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string text = line ? line : "";
        if (text != "ok" && damage.empty()) damage = text;
    }
    if (damage.empty() && rc != SQLITE_DONE && IsDamage(rc))
        damage = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_finalize(check);
    sqlite3_close(db);
    return damage;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

std::optional<std::filesystem::path> SetAsideIfDamaged(const std::filesystem::path& database) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(database, error)) return std::nullopt;
    std::string damage = DamageOf(database);
    if (damage.empty()) return std::nullopt;
    std::filesystem::path aside = database;
    aside += ".damaged-" + Timestamp();
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = database;
        aside += ".damaged-" + Timestamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(database, aside, error);
    if (error) {
        Log::Error("Game services: the database " + database.string() + " is damaged (" + damage +
                   ") and cannot be set aside: " + error.message());
        return std::nullopt;
    }
    // The journal files belong to the damaged file; beside a fresh one they would be read as its.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = database;
        journal += suffix;
        std::filesystem::path journalAside = aside;
        journalAside += suffix;
        if (std::filesystem::exists(journal, error))
            std::filesystem::rename(journal, journalAside, error);
    }
    Log::Warning("Game services: the database " + database.filename().string() + " is damaged (" +
                 damage + "); kept as " + aside.filename().string() + ", starting a fresh one");
    return aside;
}

}  // namespace wg
