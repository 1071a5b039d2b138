/*
 * Steps a pool of particles by elapsed time and draws each as one scaled, fading sprite. Play
 * resets the clock and throws the burst; each Simulate then ages, moves and removes particles
 * before it emits new ones, so a newborn is first moved on the next step. The settings come in
 * with each call, but a particle's random values are fixed when it is thrown.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteDrawing.h"

namespace wg {

void Particles::Play(const ParticleSettings& settings, Vec2 origin) {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    Emit(settings, settings.burst, origin);
}

void Particles::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float Particles::Pick(FloatRange range) {
    // An equal or reversed range gives min and uses up no random number.
    if (range.max <= range.min) return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(random_);
}

void Particles::Emit(const ParticleSettings& s, int count, Vec2 origin) {
    // Particles over maxParticles are dropped, not postponed: Simulate has already taken them off
    // emitDebt_.
    for (int i = 0; i < count && int(particles_.size()) < s.maxParticles; ++i) {
        const float angle = (s.direction + Pick({-s.spread / 2, s.spread / 2})) * kDegToRad;
        const float speed = Pick(s.speed);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        // The floor keeps life above zero, since Draw divides by it.
        p.life = std::max(1e-3f, Pick(s.lifetime));
        p.size = Pick(s.startSize);
        p.rotation = Pick({0, 360});
        p.spin = Pick(s.spin);
        p.color =
            s.colors.empty()
                ? Color::White()
                : s.colors[std::uniform_int_distribution<size_t>(0, s.colors.size() - 1)(random_)];
        particles_.push_back(p);
    }
}

void Particles::Simulate(const ParticleSettings& s, float seconds, Vec2 origin) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Exact for constant gravity, so the path does not depend on the frame rate.
        p.position += p.velocity * seconds + s.gravity * (0.5f * seconds * seconds);
        p.velocity += s.gravity * seconds;
        p.rotation += p.spin * seconds;
    }
    // Removing the dead before emitting frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!playing_) return;
    float emitFor = seconds;
    // With duration 1 and playTime_ 0.9, a step of 0.25 emits for only the last 0.1 s.
    if (!s.loop) emitFor = std::max(0.0f, std::min(seconds, s.duration - playTime_));
    playTime_ += seconds;
    if (s.emitting && s.rate > 0) {
        // At rate 10, a step of 0.25 s owes 2.5 particles: 2 are thrown now and 0.5 is carried
        // over.
        emitDebt_ += s.rate * emitFor;
        const int whole = int(emitDebt_);
        emitDebt_ -= float(whole);
        Emit(s, whole, origin);
    }
    if (!s.loop && playTime_ >= s.duration) playing_ = false;
}

void Particles::Draw(const ParticleSettings& s, DrawList& list, const Affine2& toScreen,
                     float alpha) const {
    if (particles_.empty()) return;
    const Sprite& shape = s.sprite.IsValid() ? s.sprite : Sprite::White();
    const Vec2 natural = shape.Size();
    const float longest = std::max(natural.x, natural.y);
    if (longest <= 0) return;
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        // Dividing by the longest side makes size independent of the sprite: a 2 by 1 sprite at
        // size 0.2 starts with k = 0.1.
        const float k = p.size * Lerp(1.0f, s.endSizeFactor, t) / longest;
        float a = p.color.a * alpha;
        // With fadeOut 0.3, a particle at t = 0.85 has half its alpha left.
        if (s.fadeOut > 0 && t > 1 - s.fadeOut) a *= (1 - t) / s.fadeOut;
        DrawSprite(list, toScreen * Affine2::TRS(p.position, p.rotation, {k, k}), shape,
                   {p.color.WithAlpha(a), s.material.get()});
    }
}

}  // namespace wg
