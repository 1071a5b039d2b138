#include "engine/speech/SpeechSynthesis.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace wg {
namespace {

// The library reports samples through one process-wide callback with no context of its own; the
// utterance being made travels as the synthesis's user data.
struct Collector {
    PcmData* pcm;
    const std::function<bool()>* abandon;
};

int Collect(short* samples, int count, espeak_EVENT* events) {
    if (events == nullptr || events->user_data == nullptr) {
        return 0;
    }
    auto& collector = *static_cast<Collector*>(events->user_data);
    if (samples != nullptr && count > 0) {
        collector.pcm->samples.insert(collector.pcm->samples.end(), samples, samples + count);
    }
    return (*collector.abandon && (*collector.abandon)()) ? 1 : 0;
}

std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}

// The sample rate once the library is up; 0 when it could not start. The library stays loaded
// for the rest of the process: starting it again costs a reload of its voice data.
int SampleRate() {
    static const int rate = [] {
        constexpr int kBufferMilliseconds = 100;
        const int result = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMilliseconds, nullptr,
                                             espeakINITIALIZE_DONT_EXIT);
        if (result <= 0 || espeak_SetVoiceByName("en") != EE_OK) {
            return 0;
        }
        espeak_SetSynthCallback(Collect);
        return result;
    }();
    return rate;
}

}  // namespace

std::optional<PcmData> SynthesizeSpeech(std::string_view text, const std::function<bool()>& abandon,
                                        std::string* error) {
    std::lock_guard hold(LibraryLock());
    const int rate = SampleRate();
    if (rate <= 0) {
        *error = "the espeak-ng library or its English voice data cannot be loaded";
        return std::nullopt;
    }
    PcmData pcm;
    pcm.sampleRate = rate;
    pcm.channels = 1;
    Collector collector{&pcm, &abandon};
    const std::string copy(text);  // the library wants the text ended by a zero
    const espeak_ERROR result = espeak_Synth(copy.c_str(), copy.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &collector);
    if (result != EE_OK) {
        *error = "espeak-ng refused the text (error " + std::to_string(result) + ")";
        return std::nullopt;
    }
    pcm.frames = pcm.samples.size();
    return pcm;
}

}  // namespace wg
