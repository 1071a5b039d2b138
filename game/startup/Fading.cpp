#include "game/startup/Fading.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

float Fading::BeginFade(bool fadeOut) {
    isFading = true;
    startTime = wg::Time::GameTime();
    isFadingOut = fadeOut;
    return duration;
}

float Fading::AlphaAt(double now) const {
    const float t = duration > 0 ? static_cast<float>((now - startTime) / duration) : 1.0f;
    return isFadingOut ? wg::Smoothstep(0, 1, t) : wg::Smoothstep(1, 0, t);
}

void Fading::OnFrame() {
    if (!isFading) return;
    alpha = AlphaAt(wg::Time::GameTime());
    if (drawCover) drawCover(alpha);
}
