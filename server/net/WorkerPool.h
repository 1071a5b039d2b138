#pragma once
// A fixed set of threads that run blocking work (the database) off the network threads, with a
// bounded queue: work offered while the queue is full is refused at once, so an overloaded server
// answers "busy" instead of letting requests pile up without bound.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wg::server {

class WorkerPool {
public:
    WorkerPool(size_t threads, size_t queueLimit);
    // Lets the running jobs finish, drops the queued ones (their callers are going away too), and
    // joins the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False, without running it, when the queue already holds queueLimit jobs.
    bool TrySubmit(std::function<void()> job);
    size_t QueueDepth();

private:
    void Loop();

    size_t queueLimit_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace wg::server
