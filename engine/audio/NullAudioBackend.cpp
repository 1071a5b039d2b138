/*
 * Simulates playback by arithmetic: Start copies a buffer's length in seconds into a voice, and
 * IsSounding and IsPaused compare that length with how far the clock has carried it. Progress is
 * stored as clip seconds plus the clock reading they were counted at, so a change of pitch or a
 * pause settles the past first. A voice that has played out stays stored until Stop.
 */
#include "engine/audio/NullAudioBackend.h"

namespace wg {

NullAudioBackend::NullAudioBackend(ClockFunction clock) : clock_(std::move(clock)) {}

BufferId NullAudioBackend::CreateBuffer(const PcmData& pcm) {
    BufferId id = nextBuffer_++;
    bufferSeconds_[id] = pcm.Seconds();
    return id;
}

void NullAudioBackend::DestroyBuffer(BufferId buffer) {
    bufferSeconds_.erase(buffer);
}

// An unknown buffer yields 0, which no voice uses because ids count up from 1.
VoiceId NullAudioBackend::Start(const VoiceRequest& request) {
    auto buffer = bufferSeconds_.find(request.buffer);
    if (buffer == bufferSeconds_.end()) {
        return 0;
    }
    const double now = Now();
    VoiceId id = nextVoice_++;
    voices_[id] = Voice{buffer->second, 0.0, now, false, request.state};
    // At 4096 records the erase leaves the newest 2047, and the push below makes 2048.
    if (plays_.size() >= 2 * kKeptPlays)
        plays_.erase(plays_.begin(), plays_.end() - static_cast<std::ptrdiff_t>(kKeptPlays - 1));
    plays_.push_back(PlayRecord{std::string(request.clipName), std::string(request.sourceName),
                                request.sourceVolume * request.volumeScale, request.sourceVolume,
                                request.volumeScale, request.state.pitch, request.state.loop,
                                request.oneShot, now, id});
    return id;
}

double NullAudioBackend::PlayedAt(const Voice& v, double now) const {
    if (v.paused) {
        return v.played;
    }
    // A 3 s clip at pitch 2, started at 10, has used (11 - 10) * 2 = 2 s at 11 and finishes at
    // 11.5.
    return v.played + (now - v.since) * v.state.pitch;
}

void NullAudioBackend::BringUpToDate(Voice& v) const {
    const double now = Now();
    v.played = PlayedAt(v, now);
    v.since = now;
}

bool NullAudioBackend::Finished(const Voice& v, double now) const {
    return !v.state.loop && PlayedAt(v, now) >= v.length;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceState& state) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) {
        return;
    }
    // A pitch change only affects the time still to play.
    BringUpToDate(found->second);
    found->second.state = state;
}

void NullAudioBackend::Pause(VoiceId voice) {
    auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.paused) {
        return;
    }
    // Done before the flag is set, because PlayedAt ignores the clock once paused and the latest
    // stretch would be lost.
    BringUpToDate(found->second);
    found->second.paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    auto found = voices_.find(voice);
    if (found == voices_.end() || !found->second.paused) {
        return;
    }
    // Counting afresh from here keeps the paused span out of the total.
    found->second.since = Now();
    found->second.paused = false;
}

void NullAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

bool NullAudioBackend::IsSounding(VoiceId voice) const {
    auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.paused) {
        return false;
    }
    return !Finished(found->second, Now());
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found != voices_.end() && found->second.paused && !Finished(found->second, Now());
}

const VoiceState* NullAudioBackend::StateOf(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second.state;
}

}  // namespace wg
