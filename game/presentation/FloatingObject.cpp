/*
 * Computes each position afresh from the stored start point and the game time, so no drift builds
 * up over frames; z is read back and kept as it is.
 */
#include "game/presentation/FloatingObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "engine/core/Time.h"

void FloatingObject::OnStart() {
    const wg::Vec3 p = GetTransform().WorldPosition();
    origX = p.x;
    origY = p.y;
}

void FloatingObject::OnFrame() {
    if (wg::Motion::Reduced()) return;  // it rests where it is
    const double t = wg::Time::GameTime();
    wg::Transform& transform = GetTransform();
    const float z = transform.WorldPosition().z;
    transform.SetWorldPosition({origX + floatStrength * static_cast<float>(std::cos(0.81 * t)),
                                origY + floatStrength * static_cast<float>(std::sin(t)), z});
}
