#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteDrawing.h"

namespace wg {

void ParticleEmitter::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEmitter::OnFrame() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleEmitter::Play() {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleEmitter::Pick(FloatRange range) {
    if (range.max <= range.min) return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(random_);
}

void ParticleEmitter::Emit(int count) {
    const Vec2 origin = worldSpace ? GetTransform().WorldPosition().XY() : Vec2{};
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        const float angle = (direction + Pick({-spread / 2, spread / 2})) * kDegToRad;
        const float s = Pick(speed);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
        p.age = 0;
        p.life = std::max(1e-3f, Pick(lifetime));
        p.size = Pick(startSize);
        p.rotation = Pick({0, 360});
        p.spin = Pick(spin);
        p.color =
            colors.empty()
                ? Color::White()
                : colors[std::uniform_int_distribution<size_t>(0, colors.size() - 1)(random_)];
        particles_.push_back(p);
    }
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0) return;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Exact for constant gravity, so the path does not depend on the frame rate.
        p.position += p.velocity * seconds + gravity * (0.5f * seconds * seconds);
        p.velocity += gravity * seconds;
        p.rotation += p.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!playing_) return;
    float emitFor = seconds;
    if (!loop) emitFor = std::max(0.0f, std::min(seconds, duration - playTime_));
    playTime_ += seconds;
    if (emitting && rate > 0) {
        emitDebt_ += rate * emitFor;
        const int whole = int(emitDebt_);
        emitDebt_ -= float(whole);
        Emit(whole);
    }
    if (!loop && playTime_ >= duration) playing_ = false;
}

void ParticleEmitter::Submit(DrawContext& context) {
    if (particles_.empty()) return;
    const Affine2 toScreen =
        worldSpace ? context.worldToScreen : context.worldToScreen * LocalToWorld();
    const Sprite& shape = sprite.IsValid() ? sprite : Sprite::White();
    const Vec2 natural = shape.Size();
    const float longest = std::max(natural.x, natural.y);
    if (longest <= 0) return;
    for (const Particle& p : particles_) {
        const float t = p.age / p.life;
        const float k = p.size * Lerp(1.0f, endSizeFactor, t) / longest;
        float alpha = p.color.a;
        if (fadeOut > 0 && t > 1 - fadeOut) alpha *= (1 - t) / fadeOut;
        DrawSprite(context.list, toScreen * Affine2::TRS(p.position, p.rotation, {k, k}), shape,
                   {p.color.WithAlpha(alpha), material.get()});
    }
}

}  // namespace wg
