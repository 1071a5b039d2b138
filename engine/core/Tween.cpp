/*
 * A coroutine loop recomputes progress from the clock's start reading each frame, so frame steps
 * are never summed.
 */
#include "engine/core/Tween.h"

#include "engine/core/Time.h"

namespace wg {

Sequence Tween(double duration, std::function<bool(float t)> apply, TweenEnd end,
               TweenClock clock) {
    const auto now = [clock] {
        return clock == TweenClock::Game ? Time::GameTime() : Time::UnscaledTime();
    };
    // On the real clock, a 0.1 s frame starts a 0.4 s tween at t = 0.25.
    const double start =
        clock == TweenClock::Game ? now() : now() - static_cast<double>(Time::UnscaledDeltaTime());
    for (;;) {
        const float t = duration > 0 ? static_cast<float>((now() - start) / duration) : 1.0f;
        if (!apply(t)) co_return;
        if (t >= 1 && end == TweenEnd::InLastFrame) co_return;
        co_await NextFrame();
        // t still holds the value from before the wait, so apply is not called again.
        if (t >= 1) co_return;
    }
}

}  // namespace wg
