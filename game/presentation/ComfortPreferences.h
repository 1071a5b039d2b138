#pragma once
// Hands the player's comfort settings (PlayerComfort) to the engine every frame: reduced motion
// to wg::Motion, the text size to every label (wg::ui::Label::TEXT_SCALE). A change in the
// settings menu, a profile opened or merged from the cloud, or the desktop's wish takes effect at
// once. On the scene flow's object, which survives scene loads.
#include "engine/core/Component.h"

class ComfortPreferences : public wg::Component {
protected:
    void OnCreate() override;
    void OnFrame() override;
};
