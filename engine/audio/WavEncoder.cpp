/*
 * Builds the whole WAV image in one buffer, a fixed 44-byte header and then the samples, with
 * every number written low byte first whatever the machine's own byte order.
 */
#include "engine/audio/WavEncoder.h"

namespace wg {
namespace {

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The parameter type admits only arrays of five chars, so a four-letter literal fits and its
// terminator is left out.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const PcmData& pcm) {
    const auto channels = static_cast<std::uint32_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: two samples are 4 data bytes, giving 40.
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // integer PCM
    PutLittle(out, channels, 2);
    PutLittle(out, rate, 4);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    PutLittle(out, rate * channels * 2, 4);
    PutLittle(out, channels * 2, 2);
    PutLittle(out, 16, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    for (std::int16_t sample : pcm.samples) {
        PutLittle(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace wg
