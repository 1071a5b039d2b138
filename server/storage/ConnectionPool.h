#pragma once
// A bounded set of database connections shared by the request threads. Connections open on
// first need; a broken one is dropped when it comes back and a fresh one opens in its place.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/SqlConnection.h"

namespace wg::server {

class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    ConnectionPool(Factory factory, size_t capacity,
                   std::chrono::milliseconds waitLimit = std::chrono::seconds(10));

    // A connection on loan; it goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    // Waits at most the wait limit for a free connection; throws StorageError after it.
    Lease Acquire();
    // A connection of the same database outside the pool, for a caller that keeps it.
    std::unique_ptr<SqlConnection> OpenDedicated() { return factory_(); }

private:
    void Return(std::unique_ptr<SqlConnection> connection);

    Factory factory_;
    size_t capacity_;
    std::chrono::milliseconds waitLimit_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    size_t open_ = 0;
};

}  // namespace wg::server
