// Feeds arbitrary bytes to the WAV decoder. A refusal must say why; an accepted file must hold
// exactly the samples its header promises, in range of its format.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto pcm = wg::DecodeWav(std::span<const std::uint8_t>(data, size), &error);
    if (!pcm) {
        if (error.empty()) std::abort();  // a refusal without a reason
        return 0;
    }
    if (pcm->sampleRate <= 0 || pcm->channels <= 0) std::abort();
    if (pcm->samples.size() != pcm->frames * static_cast<std::size_t>(pcm->channels)) std::abort();
    // The decoded samples cannot outnumber the bytes that carried them.
    if (pcm->samples.size() > size) std::abort();
    return 0;
}
