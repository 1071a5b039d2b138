/*
 * Keeps posted closures in a mutex-guarded queue that Drain empties in posting order.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace wg {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
const std::thread::id gMainThread = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(work));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // Swapping the queue out lets the closures run without the lock, so they can call Post
        // without deadlocking.
        batch.swap(gQueue);
    }
    for (auto& work : batch)
        work();
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == gMainThread;
}

}  // namespace wg
