#pragma once
// Work handed back to the main thread: background threads post closures, the engine runs them
// during the platform-event phase of the next frame. Post is one of the few engine calls that
// any thread may make (BackgroundWork.h lists them all).
#include <functional>

namespace wg {

class MainThread {
public:
    // Any thread.
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while draining waits for the next call). Each
    // closure runs on its own: one that throws is logged as an error and the rest of the batch
    // still runs, so a single bad completion can never stop the game or lose the others.
    static void Drain();
    // Whether the calling thread is the one that drains the queue.
    static bool IsMainThread();
};

}  // namespace wg
