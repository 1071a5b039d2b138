/*
 * Gives an engine one speech system and forwards its requests, frames and shutdown to the voice it
 * owns. Whichever of Of and InstallSynthesizer runs first on an engine decides the voice, since
 * both return a system that is already there.
 */
#include "engine/speech/SpeechSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#ifndef WG_NO_SPEECH_SYNTHESIS
#include "engine/speech/EspeakVoice.h"
#endif

namespace wg {

SpeechSystem::SpeechSystem(std::unique_ptr<SpeechVoice> voice) : voice_(std::move(voice)) {
    // Reads the member because the parameter has been moved from. The result is null for a voice
    // that does not record, and it stays valid as long as the owned voice.
    recorder_ = dynamic_cast<RecordingVoice*>(voice_.get());
}

SpeechSystem& SpeechSystem::Of(Engine& engine) {
    if (SpeechSystem* system = engine.GetSystem<SpeechSystem>()) {
        return *system;
    }
    return engine.AddSystem(std::make_unique<SpeechSystem>(std::make_unique<RecordingVoice>()));
}

SpeechSystem& SpeechSystem::Current() {
    return Of(Engine::Current());
}

SpeechSystem& SpeechSystem::InstallSynthesizer(Engine& engine) {
    if (SpeechSystem* system = engine.GetSystem<SpeechSystem>()) {
        return *system;
    }
#ifdef WG_NO_SPEECH_SYNTHESIS
    Log::Info("Speech: this build has no synthesiser; the spoken mode stays silent");
    return engine.AddSystem(std::make_unique<SpeechSystem>(std::make_unique<RecordingVoice>()));
#else
    return engine.AddSystem(std::make_unique<SpeechSystem>(std::make_unique<EspeakVoice>()));
#endif
}

void SpeechSystem::Say(const std::string& text) {
    if (text.empty()) {
        return;
    }
    // Silence leaves this text in place, so it can still be repeated afterwards.
    lastSaid_ = text;
    voice_->Say(text);
}

void SpeechSystem::Silence() {
    voice_->Silence();
}

void SpeechSystem::LateFrame(Engine& engine) {
    voice_->Frame(engine);
}

void SpeechSystem::Shutdown(Engine& engine) {
    voice_->Shutdown(engine);
}

}  // namespace wg
