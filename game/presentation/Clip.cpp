/*
 * Fills in a sound request, picking the clip name at random when given a list and settling the
 * pitch at construction.
 */
#include "game/presentation/Clip.h"

#include <algorithm>

#include "engine/core/Random.h"

Clip::Clip(std::string name, float volume, float pitchiness, float delay,
           wg::Ref<wg::AudioSource> src)
    : name(std::move(name)), volume(volume), delay(delay), src(std::move(src)) {
    DrawPitch(pitchiness);
}

Clip::Clip(const std::vector<std::string>& names, float volume, float pitchiness, float delay,
           wg::Ref<wg::AudioSource> src)
    : volume(volume), delay(delay), src(std::move(src)) {
    // An empty list leaves name empty.
    if (!names.empty()) {
        const int count = static_cast<int>(names.size());
        // Clamped so that a scripted draw outside [0, count) cannot index past the list.
        name = names[std::clamp(wg::Random::Range(0, count), 0, count - 1)];
    }
    DrawPitch(pitchiness);
}

// Runs in the constructor bodies, when the range members already have their defaults. A pitchiness
// of 0.1 draws between 0.8 and 1.15.
void Clip::DrawPitch(float pitchiness) {
    pitch = pitchiness == 0.0f
                ? 1.0f
                : wg::Random::Range(lowPitchRange - pitchiness, highPitchRange + pitchiness);
}
