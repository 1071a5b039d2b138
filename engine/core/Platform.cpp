#include "engine/core/Platform.h"

#include <chrono>
#include <thread>

namespace wg {

void NullPlatform::WaitForNextFrame(double secondsSinceFrameStart) {
    const double left = frameInterval_ - secondsSinceFrameStart;
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace wg
