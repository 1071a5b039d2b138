#pragma once
// One connection to the database, the small interface both back ends implement. Statements use
// `?` placeholders and every outside value travels as a bound parameter, never inside the SQL
// text. Results come back as text, the one form both back ends can give for every column.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wg::server {

// The database failed or refused a statement. The message names the failure, never a value.
// Transient: the statement lost a race with another transaction (PostgreSQL's SQLSTATE 40001
// or 40P01, SQLite's lock still busy), and the whole transaction may be tried again.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message, bool transient = false)
        : std::runtime_error(message), transient_(transient) {}
    bool Transient() const { return transient_; }

private:
    bool transient_;
};

using SqlValue = std::variant<std::monostate, int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

struct SqlResult {
    std::vector<SqlRow> rows;
    int64_t changedRows = 0;
};

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect Dialect() const = 0;
    virtual SqlResult Execute(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    // A write transaction. SQLite takes its write lock at the start, so two writers queue up
    // instead of failing half-way; PostgreSQL locks rows as statements reach them.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // False once the connection is broken or stuck inside a transaction; the pool then replaces it.
    virtual bool Healthy() const = 0;
};

// Runs `work` inside one transaction: commits when it returns, rolls back when it throws.
template <class Work>
auto InTransaction(SqlConnection& connection, Work&& work) {
    connection.Begin();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            connection.Commit();
        } else {
            auto result = work();
            connection.Commit();
            return result;
        }
    } catch (...) {
        try {
            connection.Rollback();
        } catch (...) {
            // The first failure is the one worth reporting; a broken connection is replaced.
        }
        throw;
    }
}

}  // namespace wg::server
