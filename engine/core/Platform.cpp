/*
 * Turns a pending quit signal into an engine quit during polling, and paces headless frames by
 * sleeping off the rest of the frame interval.
 */
#include "engine/core/Platform.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/QuitSignals.h"

namespace wg {

void RequestQuitOnSignal(Engine& engine) {
    int signal = 0;
    if (!QuitSignals::TakeRequest(&signal)) return;
    Log::Info(std::string("Quitting on ") + QuitSignals::Name(signal));
    engine.RequestQuit();
}

void NullPlatform::PollEvents(Engine& engine) {
    RequestQuitOnSignal(engine);
}

void NullPlatform::WaitForNextFrame(double secondsSinceFrameStart) {
    const double left = frameInterval_ - secondsSinceFrameStart;
    // With an interval of 0, or a frame that overran, nothing is left to sleep.
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace wg
