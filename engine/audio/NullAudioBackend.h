// A silent backend that keeps time: voices sound for their clip's length
// (divided by pitch) on an injected clock, and the latest starts are recorded, so
// tests can assert what was played, how, when and where. The game falls back to it
// whenever no sound device opens, for runs of any length, so the record is bounded.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace wg {

struct PlayRecord {
    std::string clip;
    std::string source;
    float volume = 1.0f;        // source volume x one-shot scale
    float sourceVolume = 1.0f;  // the source's volume when it started
    float volumeScale = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    double time = 0.0;  // clock reading at the start
    VoiceId voice = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    using ClockFunction = std::function<double()>;

    // `clock` gives seconds of real time; without one, time stands at 0.
    explicit NullAudioBackend(ClockFunction clock = {});

    bool NeedsSamples() const override { return false; }
    BufferId CreateBuffer(const PcmData& pcm) override;
    void DestroyBuffer(BufferId buffer) override;
    VoiceId Start(const VoiceRequest& request) override;
    void Update(VoiceId voice, const VoiceState& state) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsSounding(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

    // The record keeps at least the last kKeptPlays starts, oldest first; older ones are
    // dropped in blocks so that recording stays cheap.
    static constexpr size_t kKeptPlays = 2048;
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // The state last given to a voice that still exists.
    const VoiceState* StateOf(VoiceId voice) const;
    void SetClock(ClockFunction clock) { clock_ = std::move(clock); }

private:
    struct Voice {
        double length = 0.0;  // seconds of clip at pitch 1
        double played = 0.0;  // clip seconds consumed up to `since`
        double since = 0.0;   // clock reading when `played` was last brought up to date
        bool paused = false;
        VoiceState state;
    };

    double Now() const { return clock_ ? clock_() : 0.0; }
    double PlayedAt(const Voice& v, double now) const;
    // Counts the clip time played so far into `played`, as of now.
    void BringUpToDate(Voice& v) const;
    bool Finished(const Voice& v, double now) const;

    ClockFunction clock_;
    std::unordered_map<BufferId, double> bufferSeconds_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> plays_;
    BufferId nextBuffer_ = 1;
    VoiceId nextVoice_ = 1;
};

}  // namespace wg
