// Reads Ogg Vorbis through libvorbisfile into 16-bit PCM: a whole clip at once (effects, decoded
// when loaded), only its format and length (a silent run), or a stream that decodes a little at
// a time and wraps from its last sample to its first without a gap (the music loops).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/WavDecoder.h"

namespace wg {

// The whole file decoded. On damaged or unsupported input (more than two channels, a chained
// file whose format changes) returns nothing and says why in `error`.
std::optional<PcmData> DecodeOgg(const std::filesystem::path& file, std::string* error);
// Only the format and length (no samples are decoded).
std::optional<PcmData> ProbeOgg(const std::filesystem::path& file, std::string* error);

struct OggFile;  // the open decoder (vorbisfile's state)

class OggStream {
public:
    static std::unique_ptr<OggStream> Open(const std::filesystem::path& file, std::string* error);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // The format and length, samples empty.
    const PcmData& Format() const { return format_; }
    // Fills `out` with interleaved samples, whole frames only. With `loop` the stream wraps at
    // its end to its first sample, so the output joins end to start as if the file were
    // repeated; without it, fewer samples than asked mean the end. A damaged stream logs one
    // line and ends.
    std::size_t Read(std::span<std::int16_t> out, bool loop);
    // Back to the first sample.
    void Rewind();

private:
    OggStream(std::unique_ptr<OggFile> file, PcmData format);
    std::unique_ptr<OggFile> file_;
    PcmData format_;
    bool failed_ = false;
};

}  // namespace wg
