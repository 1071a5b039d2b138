/*
 * Runs the storage layer's SQL on one libpq connection, owned from constructor to destructor. A
 * statement arrives with `?` placeholders, which are renumbered to PostgreSQL's `$1`, `$2`; its
 * parameters travel separately as text, and the result is copied out as text or null cells.
 * Failures become StorageError, marked transient when the SQLSTATE says so. Begin, Commit and
 * Rollback are ordinary statements through Execute, so they fail in the same way.
 */
#include "server/storage/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace wg::server {
namespace {

struct ResultCloser {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// The primary message and the SQLSTATE only: the detail lines may quote a row's values.
std::string Describe(const PGresult* result, PGconn* conn) {
    // With no result at all, the text falls back to the connection's own last error.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string text = primary ? primary : PQerrorMessage(conn);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (state) text += std::string(" (SQLSTATE ") + state + ")";
    return text;
}

// A serialization failure or a deadlock: the transaction lost a race and may run again.
bool IsTransient(const PGresult* result) {
    // A failure without a SQLSTATE, such as a null result, counts as permanent.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state && (std::string_view(state) == "40001" || std::string_view(state) == "40P01");
}

}  // namespace

// `a = ? AND b = '?'` becomes `a = $1 AND b = '?'`. A doubled quote inside a literal flips
// `quoted` twice, so the literal continues.
std::string NumberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    bool quoted = false;
    for (char c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) {
            out += '$' + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

PostgresConnection::PostgresConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        std::string reason = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!reason.empty() && reason.back() == '\n')
            reason.pop_back();
        // The destructor does not run when a constructor throws, so the handle is released here;
        // PQfinish accepts null.
        PQfinish(conn_);
        conn_ = nullptr;
        throw StorageError("cannot connect to PostgreSQL: " + reason);
    }
    // Notices (such as "relation already exists, skipping") are not worth a log line each.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn_);
}

bool PostgresConnection::Healthy() const {
    // A connection still inside a transaction, even a failed one, does not count as healthy.
    return conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

SqlResult PostgresConnection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
    // Sized once up front: `values` points into these strings, so they must not move before the
    // call.
    std::vector<std::string> texts(params.size());
    // An entry left null is sent as SQL NULL.
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
        if (auto* number = std::get_if<int64_t>(&params[i])) {
            texts[i] = std::to_string(*number);
            values[i] = texts[i].c_str();
        } else if (auto* text = std::get_if<std::string>(&params[i])) {
            values[i] = text->c_str();
        }
    }
    std::string statement = NumberPlaceholders(sql);
    Result result(PQexecParams(conn_, statement.c_str(), static_cast<int>(params.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
    auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw StorageError("PostgreSQL statement failed: " + Describe(result.get(), conn_),
                           IsTransient(result.get()));
    SqlResult out;
    int rows = PQntuples(result.get());
    int columns = PQnfields(result.get());
    for (int r = 0; r < rows; ++r) {
        SqlRow row;
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result.get(), r, c)) {
                row.emplace_back();
            } else {
                row.emplace_back(
                    std::string(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c)));
            }
        }
        out.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(result.get());
    // An UPDATE of three rows reports "3"; commands without a count, such as BEGIN, report an
    // empty string, which stoll would reject.
    out.changedRows = changed && *changed ? std::stoll(changed) : 0;
    return out;
}

void PostgresConnection::Begin() {
    Execute("BEGIN", {});
}

void PostgresConnection::Commit() {
    Execute("COMMIT", {});
}

void PostgresConnection::Rollback() {
    // Does nothing when no transaction is open. On a lost connection the status is unknown rather
    // than idle, so ROLLBACK is tried and throws.
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) Execute("ROLLBACK", {});
}

}  // namespace wg::server
