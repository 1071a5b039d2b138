// A component that plays clips. Play() runs the source's own clip on its main
// voice (restarting it); PlayOneShot() layers extra voices that overlap
// whatever is sounding, up to a small pool per source.
//
// The volume applies at once to every voice of the source. The pitch applies
// to the main voice at once; a one-shot keeps the pitch it started with, so
// quick overlapping taps do not bend each other.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace wg {

class AudioSource : public Component {
public:
    // One-shots beyond this many cut off the oldest one still sounding.
    static constexpr std::size_t kMaxOneShots = 8;

    const AudioClip* Clip() const { return clip_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }

    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    MixerGroup Output() const { return output_; }
    void SetOutput(MixerGroup group);

    // Starts the source's clip from the beginning on the main voice.
    void Play();
    // Plays `clip` once on an extra voice at the source's volume times `volumeScale`.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Pauses and resumes every voice of the source.
    void Pause();
    void UnPause();
    // Silences every voice of the source.
    void Stop();
    // Whether any voice of the source is sounding (a paused one is not).
    bool IsPlaying() const;

protected:
    // A source that goes away, or is switched off, falls silent.
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    VoiceSettings Settings(float volumeScale, float pitch, bool loop) const;
    AudioSystem& System() const;
    void ForgetFinished() const;

    const AudioClip* clip_ = nullptr;  // owned by the audio system's clip cache
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    MixerGroup output_ = MixerGroup::Effects;

    struct OneShot {
        VoiceId voice;
        float volumeScale;
        float pitch;
    };
    VoiceId main_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace wg
