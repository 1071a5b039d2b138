#include "server/storage/GroupCommit.h"

#include "server/storage/Retry.h"

namespace wg::server {
namespace {

// Bounds the work one failed commit can take down with it.
constexpr size_t MAX_BATCH = 256;

}  // namespace

GroupCommit::GroupCommit(std::unique_ptr<SqlConnection> connection)
    : connection_(std::move(connection)), writer_([this] { Loop(); }) {}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    writer_.join();
}

void GroupCommit::Run(const std::function<void(SqlConnection&)>& work) {
    Job job{&work, nullptr};
    std::unique_lock lock(mutex_);
    if (stopping_) throw StorageError("the database writer has stopped");
    jobs_.push_back(&job);
    queued_.notify_one();
    // The writer holds a pointer into this stack frame, so returning before done is set would
    // leave it dangling.
    finished_.wait(lock, [&] { return job.done; });
    if (job.error) std::rethrow_exception(job.error);
}

void GroupCommit::Loop() {
    for (;;) {
        std::deque<Job*> batch;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // The stop flag alone does not end the loop; the queue must be empty too.
            if (jobs_.empty()) return;
            // With 300 jobs waiting, this takes 256 and leaves 44 for the next round.
            while (!jobs_.empty() && batch.size() < MAX_BATCH) {
                batch.push_back(jobs_.front());
                jobs_.pop_front();
            }
        }
        CommitBatch(batch);
        std::lock_guard lock(mutex_);
        for (Job* job : batch)
            job->done = true;
        finished_.notify_all();
    }
}

void GroupCommit::CommitBatch(const std::deque<Job*>& batch) {
    // A transient failure of the whole transaction (its lock still busy) rolled every job back:
    // the batch runs again.
    try {
        WithRetries([&] { TryBatch(batch); }, [this] { ++retries_; });
    } catch (...) {
        // The last try's failure is already every job's error.
    }
}

void GroupCommit::TryBatch(const std::deque<Job*>& batch) {
    auto& db = *connection_;
    for (Job* job : batch)
        job->error = nullptr;
    try {
        db.Begin();
        for (Job* job : batch) {
            db.Execute("SAVEPOINT write", {});
            try {
                (*job->work)(db);
            } catch (...) {
                job->error = std::current_exception();
                db.Execute("ROLLBACK TO write", {});
            }
            db.Execute("RELEASE write", {});
        }
        db.Commit();
    } catch (...) {
        auto failure = std::current_exception();
        try {
            db.Rollback();
        } catch (...) {
            // The commit's failure is the one to report.
        }
        for (Job* job : batch)
            job->error = failure;
        throw;
    }
}

}  // namespace wg::server
