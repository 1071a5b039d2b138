// The device side of audio: buffers of decoded samples and voices that play
// them. OpenAL drives real output; the null backend records plays for tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/WavDecoder.h"

namespace wg {

using BufferId = std::uint32_t;  // 0 is "no buffer"
using VoiceId = std::uint64_t;   // 0 is "no voice"; ids are never reused

// What a voice sounds like right now. `gain` already includes the source
// volume, the one-shot scale and the mixer group; `highFrequencyGain` is the
// mixer's low-pass (1 = open).
struct VoiceState {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float highFrequencyGain = 1.0f;
};

// A request to start a voice; the names are for logs and test records.
struct VoiceRequest {
    BufferId buffer = 0;
    VoiceState state;
    std::string_view clipName;
    std::string_view sourceName;
    float sourceVolume = 1.0f;  // the source's own volume at the start
    float volumeScale = 1.0f;   // the one-shot scale (1 for a plain play)
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Whether CreateBuffer needs the samples or only the format and length.
    virtual bool NeedsSamples() const { return true; }
    // Uploads samples once; returns 0 when the device refuses them.
    virtual BufferId CreateBuffer(const PcmData& pcm) = 0;
    // A long clip (the music loops) played by decoding an Ogg Vorbis `file` a little at a time
    // rather than holding all its samples; each voice reads the file afresh, and a looping
    // voice wraps from the last sample to the first without a gap. A backend that needs no
    // samples takes it as a buffer of `format`'s length. 0 when it cannot be played.
    virtual BufferId CreateStream(const std::filesystem::path& file, const PcmData& format) {
        return NeedsSamples() ? 0 : CreateBuffer(format);
    }
    // Once a frame, after the frame's plays and changes: streaming voices top up their audio.
    virtual void Pump() {}
    virtual void DestroyBuffer(BufferId buffer) = 0;

    // Starts a voice at once; returns 0 when none can be had.
    virtual VoiceId Start(const VoiceRequest& request) = 0;
    virtual void Update(VoiceId voice, const VoiceState& state) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Stops and frees the voice; its id is dead afterwards.
    virtual void Stop(VoiceId voice) = 0;
    // Playing and not paused. False for a finished, stopped or unknown voice.
    virtual bool IsSounding(VoiceId voice) const = 0;
    // Paused and able to resume.
    virtual bool IsPaused(VoiceId voice) const = 0;
};

}  // namespace wg
