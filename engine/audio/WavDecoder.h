// Reads WAV files into 16-bit PCM, once, when a clip is loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wg {

// Interleaved 16-bit samples. `samples` stays empty when only the format
// and length were asked for.
struct PcmData {
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return frames; }
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
};

// Decodes RIFF/WAVE with integer PCM (8, 16, 24 or 32 bits) or 32-bit float
// samples, mono or stereo. On damaged or unsupported input returns nothing
// and says why in `error`; never reads past the end of `bytes`.
std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error);

// Only the format and length, from the first bytes of a file of `fileSize`
// bytes (a few kilobytes hold the header of any file we write).
std::optional<PcmData> ProbeWav(std::span<const std::uint8_t> head, std::size_t fileSize,
                                std::string* error);

}  // namespace wg
