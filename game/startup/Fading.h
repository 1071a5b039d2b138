#pragma once
// The screen fader of the scene controller: a full-screen cover whose opacity ramps with
// smoothstep from clear to covered (fade out) or back (fade in) over `duration` seconds of game
// time. Once a ramp is over its last opacity stays: covered after a fade-out, clear after a
// fade-in.
#include <functional>

#include "engine/core/Component.h"

class Fading : public wg::Component {
public:
    // Drawn above everything else; lower draws later.
    int drawDepth = -1000;
    float duration = 0.3f;
    float alpha = 1;
    bool isFadingOut = true;
    bool isFading = false;
    double startTime = 0;

    // Called with the opacity of every drawing pass while a fade is set; the scene kit points it
    // at the full-screen cover it builds.
    std::function<void(float alpha)> drawCover;

    // Starts a ramp now and returns its length in seconds.
    float BeginFade(bool fadeOut);

    // The opacity the ramp gives at game time `now`.
    float AlphaAt(double now) const;

protected:
    void OnFrame() override;
};
