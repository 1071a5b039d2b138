#pragma once
// Work done off the main thread. Each engine owns one BackgroundWork: a few joinable worker
// threads, started as jobs arrive, that take jobs in the order they were given. When the engine
// shuts down it stops them: the jobs already given still run to their end (so every future
// gets its value), then every worker is joined, before main returns and before any static is
// destroyed. Nothing is ever detached. Without an engine, Start runs a job at once on the
// calling thread.
//
// A browser page served without cross-origin isolation gets a build without threads
// (WG_HAS_THREADS is 0, chosen when it is compiled). There no worker ever starts: a job whose
// result is read through a future runs on the main thread when that result is first asked for
// (the future is deferred, so waiting on it can never hang), and a job given with Launch runs
// on the main loop in the next frame, so its caller still goes on first.
//
// What a job may touch: its own data (captured by value, or shared through a std::shared_ptr
// so that it outlives whoever gave the job), these thread-safe engine calls
//   - Log,
//   - Resources::LoadText / LoadBytes / FindFile / ListFiles / Roots,
//   - MainThread::Post, to hand a result back,
// and pure functions of its inputs (decoders, the word index, key derivation). Everything else
// of the engine and the game (objects, components, scenes, prefs, textures) belongs to the
// main thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/MainThread.h"

// A build may set it itself (the desktop's test of the mode without threads does).
#ifndef WG_HAS_THREADS
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define WG_HAS_THREADS 0
#else
#define WG_HAS_THREADS 1
#endif
#endif

namespace wg {

class BackgroundWork {
public:
    explicit BackgroundWork(std::size_t maxWorkers = DefaultWorkerCount());
    // Stop().
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Queues `job`; its result (or what it threw) arrives through the future. After Stop the
    // job runs at once on the calling thread.
    template <class Job, class T = std::invoke_result_t<Job>>
    std::future<T> Run(Job job) {
#if WG_HAS_THREADS
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
        std::future<T> result = task->get_future();
        Queue([task] { (*task)(); });
        return result;
#else
        return std::async(std::launch::deferred, std::move(job));
#endif
    }
    // Run on the current engine's background work, or at once when there is no engine.
    template <class Job, class T = std::invoke_result_t<Job>>
    static std::future<T> Start(Job job) {
        if (BackgroundWork* work = Current()) return work->Run(std::move(job));
        std::packaged_task<T()> task(std::move(job));
        std::future<T> result = task.get_future();
        task();
        return result;
    }
    // Runs `job` off the main thread and keeps no future: the job hands its own result back
    // (through MainThread::Post). Without threads it runs on the main loop in the next frame.
    template <class Job>
    static void Launch(Job job) {
#if WG_HAS_THREADS
        Start(std::move(job));
#else
        auto shared = std::make_shared<Job>(std::move(job));
        MainThread::Post([shared] { (*shared)(); });
#endif
    }

    // Lets the queued jobs finish, joins every worker; later jobs run on the caller's thread.
    void Stop();
    // Jobs given and not yet finished.
    std::size_t Outstanding() const;

    static std::size_t DefaultWorkerCount();

private:
    static BackgroundWork* Current();
    void Queue(std::function<void()> job);
    void Work();

    const std::size_t maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    std::size_t outstanding_ = 0;
    bool stopping_ = false;
};

}  // namespace wg
