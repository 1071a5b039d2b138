#include "server/storage/SqliteConnection.h"

#include <sqlite3.h>

#include <string>

namespace wg::server {
namespace {

// Writers queue behind SQLite's single write lock; a wait longer than this is a fault.
constexpr int BUSY_TIMEOUT_MS = 10000;

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open SQLite database " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    try {
        // WAL lets readers run beside the one writer; FULL makes every commit reach the disk
        // before it returns, so an acknowledged write survives a crash or a power cut.
        Execute("PRAGMA journal_mode=WAL", {});
        Execute("PRAGMA synchronous=FULL", {});
        Execute("PRAGMA foreign_keys=ON", {});
    } catch (...) {
        // A file that opens but cannot be written (a full disk, a read-only folder) fails
        // here; no destructor runs for a constructor that throws.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close(db_);
}

bool SqliteConnection::Healthy() const {
    return db_ && sqlite3_get_autocommit(db_);
}

void SqliteConnection::Fail(std::string_view what) const {
    // Busy past the busy timeout: another process held the write lock all that while.
    const int code = sqlite3_errcode(db_) & 0xff;
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db_),
                       code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

SqlResult SqliteConnection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) !=
        SQLITE_OK)
        Fail("SQLite refused a statement");
    // From here on the statement is finalized on every way out, including a throw from Fail.
    Statement statement(raw);
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] is bound at index 1.
        int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        if (auto* number = std::get_if<int64_t>(&params[i])) {
            rc = sqlite3_bind_int64(raw, index, *number);
        } else if (auto* text = std::get_if<std::string>(&params[i])) {
            rc = sqlite3_bind_text(raw, index, text->data(), static_cast<int>(text->size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(raw, index);
        }
        if (rc != SQLITE_OK) Fail("SQLite could not bind a parameter");
    }
    SqlResult result;
    for (;;) {
        int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("SQLite statement failed");
        SqlRow row;
        int columns = sqlite3_column_count(raw);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(raw, c) == SQLITE_NULL) {
                row.emplace_back();
            } else {
                // The text is fetched before its length, because converting a value to text can
                // change its size: the integer 1234 becomes 4 bytes.
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                row.emplace_back(std::string(text, sqlite3_column_bytes(raw, c)));
            }
        }
        result.rows.push_back(std::move(row));
    }
    // SQLite keeps the count of the latest INSERT, UPDATE or DELETE, so after any other statement
    // this repeats an earlier number.
    result.changedRows = sqlite3_changes(db_);
    return result;
}

void SqliteConnection::Begin() {
    Execute("BEGIN IMMEDIATE", {});
}

void SqliteConnection::Commit() {
    Execute("COMMIT", {});
}

void SqliteConnection::Rollback() {
    // Some errors, such as a full disk, can make SQLite roll back by itself; a ROLLBACK sent after
    // that would fail.
    if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK", {});
}

}  // namespace wg::server
