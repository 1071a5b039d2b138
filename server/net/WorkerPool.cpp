/*
 * Runs submitted jobs in order of arrival on a fixed set of threads. TrySubmit and Loop meet at
 * the queue, which mutex_ guards together with stopping_, and the destructor ends the loops
 * through that flag.
 */
#include "server/net/WorkerPool.h"

namespace wg::server {

WorkerPool::WorkerPool(size_t threads, size_t queueLimit) : queueLimit_(queueLimit) {
    for (size_t i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    queued_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

bool WorkerPool::TrySubmit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        // The limit covers waiting jobs only; those already taken by a thread no longer count.
        if (stopping_ || jobs_.size() >= queueLimit_) return false;
        jobs_.push_back(std::move(job));
    }
    queued_.notify_one();
    return true;
}

size_t WorkerPool::QueueDepth() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so other threads can take or submit jobs meanwhile. An exception
        // escaping a job would end the process.
        job();
    }
}

}  // namespace wg::server
