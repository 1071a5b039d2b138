#pragma once
// Particles in the world (see Particles.h for what the settings mean), thrown from the
// object's position. They simulate in OnFrame (game time, or real time with useUnscaledTime)
// and draw in the emitter's sortingOrder among what the cameras see.
#include <cstdint>

#include "engine/render/Particles.h"
#include "engine/render/Renderable.h"

namespace wg {

class ParticleEmitter : public Renderable, public ParticleSettings {
public:
    bool playOnEnable = true;
    bool worldSpace = true;  // particles stay where they were thrown when the emitter moves
    bool useUnscaledTime = false;

    void Play();
    void Stop(bool clear = false) { particles_.Stop(clear); }
    bool IsPlaying() const { return particles_.IsPlaying(); }
    size_t ParticleCount() const { return particles_.Count(); }
    // Reseeds the emitter's own random numbers (tests).
    void Seed(uint32_t seed) { particles_.Seed(seed); }
    // Advances the simulation by `seconds`; OnFrame calls it with the frame's time.
    void Simulate(float seconds);

    void Submit(DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    // Where particles start: the world position, or the local origin when not in world space.
    Vec2 Origin() const;

    Particles particles_;
};

}  // namespace wg
