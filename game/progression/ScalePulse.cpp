/*
 * Scales an object up and back in two awaited tweens that share one setter; the setter looks at
 * the target on each call, so losing it mid-pulse skips only the writes.
 */
#include "game/progression/ScalePulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

wg::Sequence ScalePulse(wg::Ref<wg::GameObject> target, float targetScale, float phaseSeconds) {
    if (!target) co_return;
    // Only x is read, but setScale writes the result to y too.
    const float startScale = target->GetTransform().localScale.x;
    const auto setScale = [&target](float s) {
        if (target) target->GetTransform().localScale = {s, s, 1};
    };
    // A target that goes mid-pulse still takes the pulse's time, so whoever waits on it is not
    // hurried.
    auto up = wg::Tween(
        phaseSeconds,
        [&setScale, startScale, targetScale](float t) {
            setScale(wg::Smoothstep(startScale, targetScale, t));
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
    co_await up;
    auto down = wg::Tween(
        phaseSeconds,
        [&setScale, targetScale](float t) {
            // 1 - t runs the curve backwards: t = 0 gives targetScale, t = 1 gives 1.
            setScale(wg::Smoothstep(1, targetScale, 1 - t));
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
    co_await down;
    setScale(1);
}
