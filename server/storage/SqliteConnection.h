#pragma once
// The default back end: one SQLite file in WAL mode, durable at every commit.
#include <filesystem>
#include <memory>

#include "server/storage/SqlConnection.h"

struct sqlite3;

namespace wg::server {

class SqliteConnection final : public SqlConnection {
public:
    // Opens (creating when missing) the database file. Throws StorageError when it cannot.
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    SqlResult Execute(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    bool Healthy() const override;

private:
    [[noreturn]] void Fail(std::string_view what) const;
    sqlite3* db_ = nullptr;
};

}  // namespace wg::server
