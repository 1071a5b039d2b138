/*
 * Applies the settings on creation as well as each frame, so they hold before the first frame
 * update.
 */
#include "game/presentation/ComfortPreferences.h"

#include "engine/core/Motion.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerComfort.h"

void ComfortPreferences::OnCreate() {
    OnFrame();
}

void ComfortPreferences::OnFrame() {
    wg::Motion::SetReduced(PlayerComfort::ReducedMotion());
    wg::ui::Label::TEXT_SCALE = PlayerComfort::TextScale();
}
