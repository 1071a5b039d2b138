#include "game/progression/ScalePulse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

wg::Sequence ScaleUpDown(wg::Ref<wg::GameObject> target, float targetScale, float phaseSeconds) {
    if (!target) co_return;
    const float startScale = target->GetTransform().localScale.x;
    auto setScale = [&target](float s) {
        if (target) target->GetTransform().localScale = {s, s, 1};
    };
    double start = wg::Time::GameTime();
    float t = 0;
    do {
        t = static_cast<float>((wg::Time::GameTime() - start) / phaseSeconds);
        setScale(wg::Smoothstep(startScale, targetScale, t));
        co_await wg::NextFrame();
    } while (t < 1);
    start = wg::Time::GameTime();
    do {
        t = static_cast<float>((wg::Time::GameTime() - start) / phaseSeconds);
        setScale(wg::Smoothstep(1, targetScale, 1 - t));
        co_await wg::NextFrame();
    } while (t < 1);
    setScale(1);
}
