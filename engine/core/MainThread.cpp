/*
 * Closures posted from any thread collect in one mutex-guarded queue, and Drain runs them in
 * posting order.
 */
#include "engine/core/MainThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace wg {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
// Captured during static initialisation, which normally runs on the thread that then enters main.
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
        // Taking the whole queue lets closures run with the mutex free; one that calls Post would
        // otherwise deadlock.
        batch.swap(gQueue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("A completion on the main thread failed: ") + e.what());
        } catch (...) {
            Log::Error("A completion on the main thread failed with an unknown error");
        }
    }
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == gMainThread;
}

}  // namespace wg
