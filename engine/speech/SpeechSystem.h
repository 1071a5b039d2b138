// The engine's speech: one voice, spoken through once a frame after the scene work. The game
// says what it wants heard (`Say`); whether the player wants speech at all is the game's choice.
//
// An engine gets a recording voice (silent) the first time anything asks for speech; the program
// installs espeak-ng's voice with InstallSynthesizer before its first frame. Tests read what was
// asked to be said from Recorder().
#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/speech/SpeechVoice.h"

namespace wg {

class SpeechSystem final : public EngineSystem {
public:
    explicit SpeechSystem(std::unique_ptr<SpeechVoice> voice);

    // The speech of `engine`; a recording one is added on first use.
    static SpeechSystem& Of(Engine& engine);
    static SpeechSystem& Current();
    // Speech aloud where this build has a synthesiser; otherwise a recording voice, said in one
    // log line. Replaces nothing if the engine already has speech.
    static SpeechSystem& InstallSynthesizer(Engine& engine);

    // Says `text` (empty texts are ignored), cutting off what was being said.
    void Say(const std::string& text);
    void Silence();
    // The last utterance asked for, for logs and a "say again" key.
    const std::string& LastSaid() const { return lastSaid_; }

    // The recording voice when speech is silent; tests read what was said.
    RecordingVoice* Recorder() { return recorder_; }

    void LateFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

private:
    std::unique_ptr<SpeechVoice> voice_;
    RecordingVoice* recorder_ = nullptr;
    std::string lastSaid_;
};

}  // namespace wg
