/*
 * Keeps one main voice and a list of one-shot voices for a component, and passes each operation on
 * to the AudioSystem by voice id. The ids may outlive their sounds, because the system drops
 * finished voices by itself and ignores ids it no longer knows. Settings are rebuilt from the
 * source's fields for each change, with each one-shot's own scale and pitch put back in.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace wg {

AudioSystem& AudioSource::System() const {
    return AudioSystem::Current();
}

VoiceSettings AudioSource::Settings(float volumeScale, float pitch, bool loop) const {
    VoiceSettings s;
    s.sourceVolume = volume_;
    s.volumeScale = volumeScale;
    s.pitch = pitch;
    s.loop = loop;
    s.group = output_;
    return s;
}

// Paused one-shots stay in the list because they can still resume. The list is mutable so that
// IsPlaying, a const method, can prune it.
void AudioSource::ForgetFinished() const {
    if (oneShots_.empty()) {
        return;
    }
    AudioSystem& system = System();
    std::erase_if(oneShots_, [&](const OneShot& shot) {
        return !system.IsSounding(shot.voice) && !system.IsPaused(shot.voice);
    });
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // With no voices the new volume is only stored, and the engine is not needed.
    if (main_ == 0 && oneShots_.empty()) {
        return;
    }
    AudioSystem& system = System();
    system.Change(main_, Settings(1.0f, pitch_, loop_));
    for (const OneShot& shot : oneShots_) {
        system.Change(shot.voice, Settings(shot.volumeScale, shot.pitch, false));
    }
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (main_ != 0) {
        System().Change(main_, Settings(1.0f, pitch_, loop_));
    }
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (main_ != 0) {
        System().Change(main_, Settings(1.0f, pitch_, loop_));
    }
}

void AudioSource::SetOutput(MixerGroup group) {
    output_ = group;
    SetVolume(volume_);  // re-mixes the sounding voices into the new group
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) {
        return;
    }
    AudioSystem& system = System();
    // The old main voice is stopped first, or it would play on with its id lost. An id of 0 is
    // ignored.
    system.Stop(main_);
    main_ = system.Start(*clip_, Settings(1.0f, pitch_, loop_), GetGameObject().Name(), false);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    AudioSystem& system = System();
    ForgetFinished();
    // Finished shots were dropped just above, so only sounding or paused ones count towards the
    // limit. New shots go to the back, which makes the front the oldest.
    if (oneShots_.size() >= kMaxOneShots) {
        system.Stop(oneShots_.front().voice);
        oneShots_.erase(oneShots_.begin());
    }
    VoiceId voice =
        system.Start(clip, Settings(volumeScale, pitch_, false), GetGameObject().Name(), true);
    // A refused start returns 0 and is not kept, so it takes no place in the pool.
    if (voice != 0) {
        oneShots_.push_back({voice, volumeScale, pitch_});
    }
}

void AudioSource::Pause() {
    if (main_ == 0 && oneShots_.empty()) {
        return;
    }
    AudioSystem& system = System();
    system.Pause(main_);
    for (const OneShot& shot : oneShots_) {
        system.Pause(shot.voice);
    }
}

void AudioSource::UnPause() {
    if (main_ == 0 && oneShots_.empty()) {
        return;
    }
    AudioSystem& system = System();
    system.Resume(main_);
    for (const OneShot& shot : oneShots_) {
        system.Resume(shot.voice);
    }
}

void AudioSource::Stop() {
    if (main_ == 0 && oneShots_.empty()) {
        return;
    }
    // OnDisable and OnDestroy both end here and can run during teardown, when System() would have
    // no current engine to ask.
    if (!Engine::HasCurrent()) {
        return;  // the engine, and its audio, are already gone
    }
    AudioSystem& system = System();
    system.Stop(main_);
    main_ = 0;
    for (const OneShot& shot : oneShots_) {
        system.Stop(shot.voice);
    }
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    if (main_ == 0 && oneShots_.empty()) {
        return false;
    }
    AudioSystem& system = System();
    if (system.IsSounding(main_)) {
        return true;
    }
    ForgetFinished();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return system.IsSounding(shot.voice); });
}

}  // namespace wg
