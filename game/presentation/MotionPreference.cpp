/*
 * Applies the choice on creation too, so it holds before the first frame update.
 */
#include "game/presentation/MotionPreference.h"

#include "engine/core/Motion.h"
#include "game/core/PlayerComfort.h"

void MotionPreference::OnCreate() {
    OnFrame();
}

void MotionPreference::OnFrame() {
    wg::Motion::SetReduced(PlayerComfort::ReducedMotion());
}
