#pragma once
// Particles: sprites thrown from an origin with a random speed, direction, size, spin and
// colour, pulled by gravity, shrinking and fading over their life. It emits `rate` particles per
// second while `emitting`, plus `burst` at once each time it starts. With `loop` off it plays
// once: it emits for `duration` seconds and stops by itself, and the particles already thrown
// live out their lives.
//
// ParticleSettings says what to throw; Particles is the simulation, which its host steps and
// draws (ParticleEmitter in the world; a UI element can host one the same way, drawing with its
// own element-to-screen matrix). Its randomness is its own, so a burst of confetti never
// changes the game's random sequence.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace wg {

struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleSettings {
    Sprite sprite;                       // none: white squares
    std::shared_ptr<Material> material;  // for its blend mode and tint; none: plain
    bool emitting = true;                // the emission switch
    float rate = 10;                     // particles per second while emitting
    int burst = 0;                       // particles at once when playing starts
    bool loop = true;
    float duration = 1;  // seconds of emission when not looping
    int maxParticles = 200;

    FloatRange lifetime{1, 1};         // seconds
    FloatRange speed{1, 2};            // units per second
    float direction = 90;              // degrees, 0 = right, 90 = up
    float spread = 360;                // degrees around `direction`
    FloatRange startSize{0.2f, 0.2f};  // units (the sprite's larger side)
    float endSizeFactor = 0;           // size at the end of life, as a factor of the start size
    FloatRange spin{0, 0};             // degrees per second
    Vec2 gravity{0, 0};                // units per second squared
    // Start colours, one picked at random per particle (white when empty); alpha fades to 0
    // over the last `fadeOut` part of a life (0..1).
    std::vector<Color> colors;
    float fadeOut = 0.3f;
};

class Particles {
public:
    // Starts (again) from the beginning: the burst at `origin`, then emission. Particles alive
    // stay.
    void Play(const ParticleSettings& settings, Vec2 origin);
    // Stops emitting; with `clear` the living particles go too.
    void Stop(bool clear = false);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return playing_ || !particles_.empty(); }
    size_t Count() const { return particles_.size(); }
    void Seed(uint32_t seed) { random_.seed(seed); }

    // Ages and moves the particles by `seconds`, then emits new ones at `origin`.
    void Simulate(const ParticleSettings& settings, float seconds, Vec2 origin);
    // One sprite per particle; `toScreen` maps the space of the particles' positions.
    void Draw(const ParticleSettings& settings, DrawList& list, const Affine2& toScreen,
              float alpha = 1) const;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, rotation, spin;
        Color color;
    };
    void Emit(const ParticleSettings& settings, int count, Vec2 origin);
    float Pick(FloatRange range);

    std::vector<Particle> particles_;
    std::minstd_rand random_{std::random_device{}()};
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
};

}  // namespace wg
