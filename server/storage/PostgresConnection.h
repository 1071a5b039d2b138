#pragma once
// The scale-out back end: a PostgreSQL database that several server processes share.
#include <string>

#include "server/storage/SqlConnection.h"

struct pg_conn;

namespace wg::server {

class PostgresConnection final : public SqlConnection {
public:
    // `conninfo` is a libpq connection URI or keyword string. It may carry a password, so it
    // never appears in an error or a log line. Throws StorageError when the server is out of reach.
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    SqlResult Execute(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;
    bool Healthy() const override;

private:
    pg_conn* conn_ = nullptr;
};

// Rewrites `?` placeholders as PostgreSQL's `$1`, `$2`... (outside quoted literals).
std::string NumberPlaceholders(std::string_view sql);

}  // namespace wg::server
