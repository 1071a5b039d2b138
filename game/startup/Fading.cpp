/*
 * Computes the cover's opacity from the time since BeginFade instead of adding up frame steps, so
 * the ramp's length does not depend on the frame rate. OnFrame stores the opacity and Submit draws
 * it as one screen-sized quad; nothing is drawn before the first BeginFade.
 */
#include "game/startup/Fading.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

float Fading::BeginFade(bool fadeOut) {
    isFading = true;
    startTime = wg::Time::GameTime();
    isFadingOut = fadeOut;
    return duration;
}

float Fading::AlphaAt(double now) const {
    // A duration of zero counts as a finished ramp, which avoids dividing by zero. At 0.15 s of
    // 0.3 s, t is 0.5.
    const float t = duration > 0 ? static_cast<float>((now - startTime) / duration) : 1.0f;
    return isFadingOut ? wg::Smoothstep(0, 1, t) : wg::Smoothstep(1, 0, t);
}

void Fading::OnFrame() {
    if (isFading) alpha = AlphaAt(wg::Time::GameTime());
}

void Fading::Submit(wg::DrawContext& context) {
    if (!isFading || alpha <= 0) return;
    sortingOrder = -drawDepth;
    const float w = static_cast<float>(context.screen.x);
    const float h = static_cast<float>(context.screen.y);
    const wg::Rgba8 color = wg::ToRgba8(coverColor.WithAlpha(coverColor.a * alpha));
    const wg::Vertex corners[4] = {{{0, 0}, color, {0, 0}},
                                   {{w, 0}, color, {1, 0}},
                                   {{w, h}, color, {1, 1}},
                                   {{0, h}, color, {0, 1}}};
    context.list.AddQuad(fadeOutTexture, corners);
}
