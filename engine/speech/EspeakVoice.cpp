/*
 * Makes speech on a worker thread and plays it from the main one. Say leaves a text for Work,
 * which synthesises it and leaves the samples for Frame to play. Say, Silence and the destructor
 * each raise the request number, and Work drops a result whose number is no longer the newest.
 */
#include "engine/speech/EspeakVoice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/speech/SpeechSynthesis.h"

namespace wg {

// The worker is the last member declared, so the lock and flags it uses exist before it starts.
EspeakVoice::EspeakVoice() : worker_([this] { Work(); }) {}

EspeakVoice::~EspeakVoice() {
    {
        std::lock_guard hold(lock_);
        stopping_ = true;
        ++latest_;  // abandons a synthesis in progress
    }
    wake_.notify_all();
    worker_.join();
}

void EspeakVoice::Say(const std::string& text) {
    {
        std::lock_guard hold(lock_);
        pending_ = text;
        made_.reset();
        ++latest_;
    }
    wake_.notify_all();
}

void EspeakVoice::Silence() {
    std::lock_guard hold(lock_);
    pending_.reset();
    made_.reset();
    ++latest_;
    // What plays now stops at the next frame, on the main thread.
    madeFor_ = 0;
}

void EspeakVoice::Work() {
    std::unique_lock hold(lock_);
    while (true) {
        wake_.wait(hold, [this] { return stopping_ || pending_; });
        if (stopping_) {
            return;
        }
        const std::string text = std::move(*pending_);
        pending_.reset();
        const std::uint64_t number = latest_;
        hold.unlock();
        std::string error;
        // Takes the lock itself, so synthesis must run with it released; that also spares Say and
        // Frame a long wait.
        auto abandon = [this, number] {
            std::lock_guard check(lock_);
            return latest_ != number;
        };
        std::optional<PcmData> pcm = SynthesizeSpeech(text, abandon, &error);
        hold.lock();
        if (latest_ != number) {
            continue;
        }
        if (pcm) {
            made_ = std::move(pcm);
            madeFor_ = number;
        } else {
            failure_ = error;
        }
    }
}

void EspeakVoice::Frame(Engine& engine) {
    std::optional<PcmData> pcm;
    std::string failure;
    bool silenced = false;
    {
        std::lock_guard hold(lock_);
        pcm = std::move(made_);
        // A moved-from optional still holds a value; left so, the next frame would take it for a
        // new clip and stop the speech just started.
        made_.reset();
        failure = std::move(failure_);
        failure_.clear();
        // Request numbers start at 1, so 0 is free to mean that silence was asked for.
        silenced = madeFor_ == 0 && voice_ != 0;
    }
    if (!failure.empty() && !failureLogged_) {
        Log::Warning("Speech: nothing can be said: " + failure);
        failureLogged_ = true;
    }
    AudioBackend& backend = AudioSystem::Of(engine).Backend();
    if (silenced || pcm || (voice_ != 0 && !backend.IsSounding(voice_))) {
        StopPlaying(backend);
    }
    if (!pcm || pcm->samples.empty()) {
        return;
    }
    buffer_ = backend.CreateBuffer(*pcm);
    if (buffer_ == 0) {
        return;
    }
    VoiceRequest request;
    request.buffer = buffer_;
    request.clipName = "speech";
    request.sourceName = "SpokenMode";
    voice_ = backend.Start(request);
    playingOn_ = &backend;
}

void EspeakVoice::StopPlaying(AudioBackend& backend) {
    if (voice_ != 0) {
        backend.Stop(voice_);
        voice_ = 0;
    }
    if (buffer_ != 0) {
        backend.DestroyBuffer(buffer_);
        buffer_ = 0;
    }
    playingOn_ = nullptr;
}

// Silence leaves the stopping to a later Frame, so the voice is stopped here directly, on the
// backend that started it.
void EspeakVoice::Shutdown(Engine& engine) {
    Silence();
    if (playingOn_ != nullptr) {
        StopPlaying(*playingOn_);
    }
}

}  // namespace wg
