#pragma once
// Frame time. The engine owns one FrameClock and advances it once per frame; game code reads it
// through the static Time facade. The clocks are integer nanoseconds, so that a wait ends on
// exactly the frame whose clock has reached start + duration (summing 1/60 s in floats drifts a
// frame late); Reached() allows for the sub-microsecond rounding of each frame's step.
#include <cstdint>

namespace wg {

class FrameClock {
public:
    // Starts a new frame that took `realSeconds`; the scaled clock advances by that times the
    // time scale.
    void Advance(double realSeconds);

    int64_t Frame() const { return frame_; }
    int64_t ScaledNanos() const { return scaledNanos_; }
    int64_t UnscaledNanos() const { return unscaledNanos_; }
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // A duration as the clock counts it: whole microseconds, so that 0.3f means 0.3 s.
    static int64_t DurationNanos(float seconds);
    // Whether a clock reading has reached `target` (within the rounding of the frame steps).
    static bool Reached(int64_t clockNanos, int64_t targetNanos) {
        return clockNanos + kToleranceNanos >= targetNanos;
    }
    static constexpr int64_t kToleranceNanos = 1000;

private:
    int64_t frame_ = 0;
    int64_t scaledNanos_ = 0;
    int64_t unscaledNanos_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
};

// The current engine's frame clock.
class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame
    static float UnscaledDeltaTime();  // real seconds of this frame
    static double GameTime();          // scaled seconds since start
    static double UnscaledTime();      // real seconds since start
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
};

}  // namespace wg
