#include "server/storage/SqliteBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "server/storage/SqlConnection.h"

namespace wg::server {
namespace {

// How long the copy waits for a moment when no writer holds the lock it needs to start.
constexpr int BUSY_TIMEOUT_MS = 10000;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

Database Open(const std::filesystem::path& file, int flags, const char* what) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        throw StorageError(std::string("cannot open the ") + what + " " + file.string() + ": " +
                           (raw ? sqlite3_errmsg(raw) : "out of memory"));
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    return db;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void BackupSqliteDatabase(const std::filesystem::path& source,
                          const std::filesystem::path& target) {
    // Read-write without create: a mistyped path is an error, not a new empty database, and a
    // database in WAL mode needs its shared-memory file writable even to be read.
    Database from = Open(source, SQLITE_OPEN_READWRITE, "database");
    const std::filesystem::path partial = target.string() + ".partial";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);  // a copy an earlier run left unfinished
    {
        Database to = Open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "copy");
        sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
        if (!backup)
            throw StorageError("cannot start the backup: " + std::string(sqlite3_errmsg(to.get())));
        // Every page in one step, inside one read transaction: a copy made in several steps
        // would start over at each write another connection makes, and might never finish.
        int rc = sqlite3_backup_step(backup, -1);
        int finished = sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE || finished != SQLITE_OK) {
            std::string reason = sqlite3_errstr(rc != SQLITE_DONE ? rc : finished);
            to.reset();
            std::filesystem::remove(partial, ignored);
            throw StorageError("the backup of " + source.string() + " failed: " + reason);
        }
    }
    std::filesystem::rename(partial, target);
    SyncFolder(target.parent_path());
}

}  // namespace wg::server
