#pragma once
// The one writer of a SQLite database. SQLite commits one transaction at a time, each waiting
// for its own trip to the disk; here the writes that arrive while a commit is on its way go
// together into the next transaction, each inside its own savepoint, so that one flush to disk
// makes many writes durable. A write that fails rolls back to its savepoint alone; a commit that
// fails fails every write of its batch, none of which is then in the database.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "server/storage/SqlConnection.h"

namespace wg::server {

class GroupCommit {
public:
    explicit GroupCommit(std::unique_ptr<SqlConnection> connection);
    // Finishes the writes already queued, then stops.
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Runs `work` on the writer's connection inside a transaction and returns once that
    // transaction is durable; rethrows what `work` threw, or the commit's failure.
    void Run(const std::function<void(SqlConnection&)>& work);
    // Batches tried again after SQLite's lock stayed busy (another process writing), since start.
    uint64_t Retries() const { return retries_; }

private:
    struct Job {
        const std::function<void(SqlConnection&)>* work;
        std::exception_ptr error;
        bool done = false;
    };
    void Loop();
    void CommitBatch(const std::deque<Job*>& batch);
    // One try of the batch; throws the failure of the transaction as a whole, which is then
    // every job's error too.
    void TryBatch(const std::deque<Job*>& batch);

    std::unique_ptr<SqlConnection> connection_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable finished_;
    std::deque<Job*> jobs_;
    bool stopping_ = false;
    std::atomic<uint64_t> retries_{0};
    std::thread writer_;
};

}  // namespace wg::server
