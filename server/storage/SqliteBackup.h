#pragma once
// An online copy of a SQLite database: taken while servers read and write it, in this process
// or others, through SQLite's backup interface.
#include <filesystem>

namespace wg::server {

// Copies the database at `source` to `target` as it stood at one moment (every commit wholly in
// the copy or not at all), taking no write lock: servers go on writing meanwhile. The copy is
// written beside `target` and renamed into place once complete and on disk, so `target` is
// never a torn copy. Throws StorageError naming what failed.
void BackupSqliteDatabase(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace wg::server
