/*
 * Steps a real and a scaled nanosecond clock together, and answers the static time queries from
 * the current engine's clock.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace wg {

int64_t FrameClock::DurationNanos(float seconds) {
    // 0.3f is really about 0.300000012; rounding to 300000 microseconds drops that error and gives
    // exactly 300000000 ns.
    return std::llround(static_cast<double>(seconds) * 1e6) * 1000;
}

void FrameClock::Advance(double realSeconds) {
    if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
    const int64_t real = std::llround(realSeconds * 1e9);
    // A 0.02 s frame at scale 0.5 adds 20000000 ns real and 10000000 ns scaled.
    const int64_t scaled = std::llround(realSeconds * timeScale_ * 1e9);
    ++frame_;
    unscaledNanos_ += real;
    scaledNanos_ += scaled;
    // Taken from the rounded steps, so the deltas match what the clocks gained.
    unscaledDeltaTime_ = static_cast<float>(real / 1e9);
    deltaTime_ = static_cast<float>(scaled / 1e9);
}

float Time::DeltaTime() {
    return Engine::Current().Clock().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().Clock().UnscaledDeltaTime();
}
double Time::GameTime() {
    return Engine::Current().Clock().ScaledNanos() / 1e9;
}
double Time::UnscaledTime() {
    return Engine::Current().Clock().UnscaledNanos() / 1e9;
}
float Time::TimeScale() {
    return Engine::Current().Clock().TimeScale();
}
void Time::SetTimeScale(float scale) {
    Engine::Current().Clock().SetTimeScale(scale);
}
int64_t Time::FrameCount() {
    return Engine::Current().Clock().Frame();
}

}  // namespace wg
