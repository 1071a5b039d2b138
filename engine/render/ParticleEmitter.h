#pragma once
// A small particle emitter: sprites thrown from the object's position with a random speed,
// direction, size, spin and colour, pulled by gravity, shrinking and fading over their life.
// It emits `rate` particles per second while `emitting`, plus `burst` at once each time it
// starts playing. With `loop` off it plays once: it emits for `duration` seconds and stops by
// itself, and the particles already thrown live out their lives.
//
// Particles simulate in OnFrame (game time, or real time with useUnscaledTime) and draw in the
// emitter's sortingOrder. Their randomness is the emitter's own, so bursts of confetti never
// change the game's random sequence.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace wg {

struct FloatRange {
    float min = 0, max = 0;
};

class ParticleEmitter : public Renderable {
public:
    Sprite sprite;                       // none: white squares
    std::shared_ptr<Material> material;  // for its blend mode and tint; none: plain
    bool emitting = true;                // the emission switch
    float rate = 10;                     // particles per second while emitting
    int burst = 0;                       // particles at once when playing starts
    bool loop = true;
    float duration = 1;  // seconds of emission when not looping
    bool playOnEnable = true;
    bool worldSpace = true;  // particles stay where they were thrown when the emitter moves
    bool useUnscaledTime = false;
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

    // Starts (again) from the beginning: the burst, then emission for `duration` when not
    // looping. Particles alive stay.
    void Play();
    // Stops emitting; with `clear` the living particles go too.
    void Stop(bool clear = false);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return playing_ || !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }
    // Reseeds the emitter's own random numbers (tests).
    void Seed(uint32_t seed) { random_.seed(seed); }
    // Advances the simulation by `seconds`; OnFrame calls it with the frame's time.
    void Simulate(float seconds);

    void Submit(DrawContext& context) override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, rotation, spin;
        Color color;
    };
    void Emit(int count);
    float Pick(FloatRange range);

    std::vector<Particle> particles_;
    std::minstd_rand random_{std::random_device{}()};
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
};

}  // namespace wg
