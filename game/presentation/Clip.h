// A request to play a sound: which clip, how loud, at what pitch, after what
// delay and on which source. Built per play and handed to
// SoundController::PlayClip.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

struct Clip {
    std::string name;
    float volume = 1.0f;  // scale of this play, times the source's volume
    float pitch = 1.0f;
    float delay = 0.0f;            // seconds of game time; 0 or less plays at once
    wg::Ref<wg::AudioSource> src;  // empty: the controller's default effects source
    float lowPitchRange = 0.9f;
    float highPitchRange = 1.05f;

    // `pitchiness` 0 plays at pitch 1; otherwise the pitch is drawn once, here,
    // uniformly from [lowPitchRange - pitchiness, highPitchRange + pitchiness].
    Clip(std::string name, float volume, float pitchiness, float delay,
         wg::Ref<wg::AudioSource> src = {});
    // One of `names`, chosen uniformly at random.
    Clip(const std::vector<std::string>& names, float volume, float pitchiness, float delay,
         wg::Ref<wg::AudioSource> src = {});

private:
    void DrawPitch(float pitchiness);
};
