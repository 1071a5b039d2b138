// Speech aloud: espeak-ng makes the samples on a worker thread, and the main thread plays them
// through the engine's audio output (so a silent run stays silent). A new utterance abandons the
// synthesis in progress and stops the one playing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/speech/SpeechVoice.h"

namespace wg {

class EspeakVoice final : public SpeechVoice {
public:
    EspeakVoice();
    ~EspeakVoice() override;

    void Say(const std::string& text) override;
    void Silence() override;
    void Frame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

private:
    void Work();
    void StopPlaying(AudioBackend& backend);

    std::mutex lock_;
    std::condition_variable wake_;
    // Guarded by lock_: what to say next, what was made, and the newest request's number.
    std::optional<std::string> pending_;
    std::optional<PcmData> made_;
    std::string failure_;
    std::uint64_t latest_ = 0;
    std::uint64_t madeFor_ = 0;
    bool stopping_ = false;

    // Main thread only: what is playing now.
    AudioBackend* playingOn_ = nullptr;
    VoiceId voice_ = 0;
    BufferId buffer_ = 0;
    bool failureLogged_ = false;

    std::thread worker_;
};

}  // namespace wg
