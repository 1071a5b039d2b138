/*
 * Hosts a particle simulation on a scene object, passing itself as the settings on each call, so
 * edited fields are what the next step reads.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Motion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace wg {

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::OnFrame() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

Vec2 ParticleEmitter::Origin() const {
    return worldSpace ? GetTransform().WorldPosition().XY() : Vec2{};
}

void ParticleEmitter::Play() {
    if (Motion::Reduced()) return;  // a burst is decoration, not a message
    particles_.Play(*this, Origin());
}

void ParticleEmitter::Simulate(float seconds) {
    particles_.Simulate(*this, seconds, Origin());
}

void ParticleEmitter::Submit(DrawContext& context) {
    // Must agree with Origin: world-space particles already hold world positions, while local ones
    // start at zero and need the object's transform first.
    const Affine2 toScreen =
        worldSpace ? context.worldToScreen : context.worldToScreen * LocalToWorld();
    particles_.Draw(*this, context.list, toScreen);
}

}  // namespace wg
