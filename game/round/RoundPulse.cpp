/*
 * Runs the pulse as two awaited tweens of 0.15 seconds, up and then back.
 */
#include "game/round/RoundPulse.h"

#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Tween.h"

// The ref is taken by value so the coroutine owns it while the tween's lambda refers to it.
wg::Sequence ScaleUpDown(wg::Ref<wg::GameObject> target) {
    for (const auto& [from, to] : {std::pair{1.0f, 1.3f}, std::pair{1.3f, 1.0f}}) {
        auto phase = wg::Tween(
            0.15f,
            [&target, from = from, to = to](float t) {
                if (!target) return false;
                const float s = wg::Smoothstep(from, to, t);
                target->GetTransform().localScale = {s, s, 1};
                return true;
            },
            wg::TweenEnd::InLastFrame);
        co_await phase;
        if (!target) co_return;
    }
    target->GetTransform().localScale = {1, 1, 1};
}
