#pragma once
// The screen fader of the scene controller: a full-screen cover drawn over everything, whose
// opacity ramps with smoothstep from clear to covered (fade out) or back (fade in) over
// `duration` seconds of game time. Once a ramp is over its last opacity stays: covered after a
// fade-out, clear after a fade-in.
#include <memory>

#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "game/presentation/Palette.h"

class Fading : public wg::Renderable {
public:
    // Drawn above everything else; the lower, the later. The overlay order is its negation.
    int drawDepth = -1000;
    float duration = 0.3f;
    float alpha = 1;
    bool isFadingOut = true;
    bool isFading = false;
    double startTime = 0;
    // Stretched over the screen; none draws `coverColor` alone.
    std::shared_ptr<wg::Texture> fadeOutTexture;
    wg::Color coverColor = palette::kFadeCover;

    Fading() { sortingOrder = -drawDepth; }

    // Starts a ramp now and returns its length in seconds.
    float BeginFade(bool fadeOut);
    // The opacity the ramp gives at game time `now`.
    float AlphaAt(double now) const;

    void Submit(wg::DrawContext& context) override;
    bool IsScreenOverlay() const override { return true; }

protected:
    void OnFrame() override;
};
