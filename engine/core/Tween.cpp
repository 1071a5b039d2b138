/*
 * Calls apply once per frame with the elapsed share of the duration, until that reaches 1 or apply
 * returns false.
 */
#include "engine/core/Tween.h"

#include "engine/core/Time.h"

namespace wg {

Sequence Tween(float duration, std::function<bool(float t)> apply, TweenEnd end) {
    const double start = Time::GameTime();
    for (;;) {
        // Not clamped: 0.5 s into a 0.4 s tween gives 1.25.
        const float t =
            duration > 0 ? static_cast<float>((Time::GameTime() - start) / duration) : 1.0f;
        if (!apply(t)) co_return;
        if (t >= 1 && end == TweenEnd::InLastFrame) co_return;
        co_await NextFrame();
        if (t >= 1) co_return;
    }
}

}  // namespace wg
