#include "engine/core/BackgroundWork.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace wg {

BackgroundWork::BackgroundWork(std::size_t maxWorkers)
    : maxWorkers_(std::max<std::size_t>(maxWorkers, 1)) {}

BackgroundWork::~BackgroundWork() {
    Stop();
}

std::size_t BackgroundWork::DefaultWorkerCount() {
    // A few: the jobs are seconds of work at most (the word index, key derivation, image
    // decoding), and the main thread must keep a core for its frames.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

BackgroundWork* BackgroundWork::Current() {
    return Engine::HasCurrent() ? &Engine::Current().Background() : nullptr;
}

void BackgroundWork::Queue(std::function<void()> job) {
    {
        std::unique_lock lock(mutex_);
        if (!stopping_) {
            queue_.push_back(std::move(job));
            ++outstanding_;
            if (idle_ == 0 && workers_.size() < maxWorkers_)
                workers_.emplace_back([this] { Work(); });
            lock.unlock();
            wake_.notify_one();
            return;
        }
    }
    job();
}

void BackgroundWork::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (queue_.empty()) return;  // stopping, and nothing left to do
        auto job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        job();  // a packaged task: what the job throws goes to its future
        job = nullptr;
        lock.lock();
        --outstanding_;
    }
}

void BackgroundWork::Stop() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& worker : workers)
        worker.join();
}

std::size_t BackgroundWork::Outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

}  // namespace wg
