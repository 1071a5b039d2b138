#pragma once
// Work handed back to the main thread: background threads post closures, the engine runs them
// during the platform-event phase of the next frame. The only thread-safe entry point of the
// engine.
#include <functional>

namespace wg {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far (work posted while draining waits for the next call).
    static void Drain();
    // Whether the calling thread is the one that drains the queue.
    static bool IsMainThread();
};

}  // namespace wg
