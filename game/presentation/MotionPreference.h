#pragma once
// Hands the player's reduced-motion choice (PlayerComfort) to the engine every frame, so that a
// change in the settings menu, a profile opened or merged from the cloud, or the desktop's wish
// takes effect at once. On the scene flow's object, which survives scene loads.
#include "engine/core/Component.h"

class MotionPreference : public wg::Component {
protected:
    void OnCreate() override;
    void OnFrame() override;
};
