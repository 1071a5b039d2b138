#pragma once
// Transactions that the database refused only because another one ran beside them
// (StorageError::Transient: a serialization failure or a deadlock on PostgreSQL and the stores
// that speak its protocol, SQLite's lock still busy after its wait) are run again from the
// start, a bounded number of times, after a short randomised pause that keeps the racers from
// meeting again in step. Nothing a failed try did is kept: it was rolled back whole.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "server/storage/SqlConnection.h"

namespace wg::server {

// Tries in all, the first included. A try fails only when another transaction touching the same
// rows committed meanwhile, so N writers racing over one player's rows all get through within N
// tries; a store that refuses more often is overloaded, not unlucky.
constexpr int TRANSACTION_ATTEMPTS = 10;

// The pause before try `attempt` + 1: between half and all of 2 ms doubled per try, at most
// 128 ms (2, 4, 8... 128, 128 ms).
inline std::chrono::microseconds RetryPause(int attempt) {
    thread_local std::minstd_rand random{std::random_device{}()};
    const int64_t ceiling = int64_t{2000} << std::min(attempt - 1, 6);
    return std::chrono::microseconds(ceiling / 2 + random() % (ceiling / 2 + 1));
}

// Runs `attempt()` until it returns, or throws something other than a transient failure, or
// has been tried TRANSACTION_ATTEMPTS times; `retried()` is called before each new try.
template <class Attempt, class Retried>
auto WithRetries(Attempt&& attempt, Retried&& retried) {
    for (int tried = 1;; ++tried) {
        try {
            return attempt();
        } catch (const StorageError& error) {
            if (!error.Transient() || tried == TRANSACTION_ATTEMPTS) throw;
        }
        retried();
        std::this_thread::sleep_for(RetryPause(tried));
    }
}

}  // namespace wg::server
