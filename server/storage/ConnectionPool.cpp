/*
 * Lends connections and limits how many exist at once. `open_` counts idle, lent and still-opening
 * connections, and the mutex guards it together with `idle_`. Ending a lease returns its
 * connection and wakes one waiter.
 */
#include "server/storage/ConnectionPool.h"

namespace wg::server {

// A capacity of 0 becomes 1, since otherwise each Acquire would time out.
ConnectionPool::ConnectionPool(Factory factory, size_t capacity,
                               std::chrono::milliseconds waitLimit)
    : factory_(std::move(factory)), capacity_(capacity ? capacity : 1), waitLimit_(waitLimit) {}

ConnectionPool::Lease::~Lease() {
    // A moved-from lease holds null and returns nothing, so a connection goes back once.
    if (connection_) pool_->Return(std::move(connection_));
}

ConnectionPool::Lease ConnectionPool::Acquire() {
    std::unique_lock lock(mutex_);
    bool ready =
        returned_.wait_for(lock, waitLimit_, [&] { return !idle_.empty() || open_ < capacity_; });
    if (!ready) throw StorageError("no database connection came free in time");
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is reserved before unlocking, so that other threads cannot exceed the capacity
    // while the slow connect runs without the lock. If the factory throws, the slot is given back
    // and a waiter woken to try.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        std::lock_guard relock(mutex_);
        --open_;
        returned_.notify_one();
        throw;
    }
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection) {
    std::lock_guard lock(mutex_);
    if (connection->Healthy()) {
        idle_.push_back(std::move(connection));
    } else {
        // Dropping a broken connection frees its slot, so the waiter woken below may open a new
        // one.
        --open_;
    }
    returned_.notify_one();
}

}  // namespace wg::server
