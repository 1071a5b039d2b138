/*
 * Walks the chunks of a RIFF/WAVE byte range until it reaches the sample data, then returns either
 * interleaved 16-bit samples or just the format and frame count. DecodeWav and ProbeWav share one
 * walk, Decode, and differ in whether samples are converted and in which length limits the data
 * chunk. The format chunk must come before the data chunk, because the checks in ParseFormat are
 * what make the later division and the per-sample switch valid. A failure is an empty optional,
 * with the reason passed out through Fail.
 */
#include "engine/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wg {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so neither alignment nor host byte order matters. The casts come before the
// shifts because a top byte of 0x80 or more, shifted by 24 as a plain int, would land in the sign
// bit. The caller must have checked that four bytes are there.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Wider samples keep their top 16 bits, without rounding. The switch relies on ParseFormat having
// let through only these four sizes.
std::int16_t ToSample16(const std::uint8_t* p, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 0 becomes -32768
            // and 255 becomes 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(Read16(p));
        case 24:
            // Skipping the first byte drops the lowest 8 bits: the bytes 56 34 12 (hex) give
            // 0x1234.
            return static_cast<std::int16_t>(Read16(p + 1));
        case 32:
            if (f.code == kFormatFloat) {
                float value;
                std::uint32_t bitsValue = Read32(p);
                std::memcpy(&value, &bitsValue, sizeof value);
                // NaN would pass through the clamp and has no defined integer result. Infinities
                // become silence too, not full scale.
                if (!std::isfinite(value)) {
                    return 0;
                }
                // Float samples may exceed full scale, so they are clamped before scaling: 1.5
                // gives 32767, -1.0 gives -32767 and 0.5 gives 16384.
                return static_cast<std::int16_t>(
                    std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
            }
            return static_cast<std::int16_t>(Read32(p) >> 16);
    }
    return 0;
}

bool Fail(std::string* error, const char* message) {
    if (error) {
        *error = message;
    }
    return false;
}

// `f` is partly filled even when this fails, so it may be used only after a true result.
bool ParseFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string* error) {
    if (size < 16) {
        return Fail(error, "format chunk too short");
    }
    f.code = Read16(p);
    f.channels = Read16(p + 2);
    f.sampleRate = static_cast<int>(Read32(p + 4));
    f.bits = Read16(p + 14);
    // The sub-format code occupies bytes 24 and 25, hence 26. A shorter extensible chunk keeps its
    // own code and is refused by the next check.
    if (f.code == kFormatExtensible && size >= 26) {
        f.code = Read16(p + 24);  // the sub-format's first two bytes
    }
    if (f.code != kFormatPcm && f.code != kFormatFloat) {
        return Fail(error, "not PCM or float samples");
    }
    if (f.code == kFormatFloat && f.bits != 32) {
        return Fail(error, "float samples must be 32-bit");
    }
    if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
        return Fail(error, "unsupported sample size");
    }
    if (f.channels < 1 || f.channels > 2) {
        return Fail(error, "only mono and stereo are supported");
    }
    // A rate field above the int range turned negative in the cast, so the lower bound refuses it
    // too.
    if (f.sampleRate < 1000 || f.sampleRate > 384000) {
        return Fail(error, "implausible sample rate");
    }
    return true;
}

std::optional<PcmData> Decode(std::span<const std::uint8_t> bytes, std::size_t fileSize,
                              bool withSamples, std::string* error) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        Fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + pos;
        const std::uint32_t size = Read32(header + 4);
        const std::size_t bodyStart = pos + 8;
        const std::size_t available = bytes.size() - bodyStart;
        // The min keeps the unsigned subtraction from wrapping. For a 4096-byte head of a
        // 1,000,044-byte file whose samples start at 44, `available` is 4052 but this is
        // 1,000,000.
        const std::size_t availableInFile = fileSize - std::min(fileSize, bodyStart);
        if (Tag(header, "fmt ")) {
            if (size > available || !ParseFormat(header + 8, size, format, error)) {
                if (size > available) {
                    Fail(error, "format chunk runs past the end");
                }
                return std::nullopt;
            }
            haveFormat = true;
        } else if (Tag(header, "data")) {
            if (!haveFormat) {
                Fail(error, "sample data before the format");
                return std::nullopt;
            }
            // A truncated file keeps what is there; a writer that could not
            // seek back may also leave the size as 0xFFFFFFFF.
            const std::size_t length =
                std::min<std::size_t>(size, withSamples ? available : availableInFile);
            const std::size_t frameBytes =
                static_cast<std::size_t>(format.channels) * (format.bits / 8);
            // The divisor cannot be zero after ParseFormat. 24-bit stereo has 6 bytes per frame,
            // so 100 bytes give 16 frames and the last 4 are dropped.
            const std::size_t frames = length / frameBytes;
            PcmData pcm;
            pcm.sampleRate = format.sampleRate;
            pcm.channels = format.channels;
            pcm.frames = frames;
            if (!withSamples) {
                return pcm;
            }
            pcm.samples.resize(frames * format.channels);
            const std::uint8_t* data = header + 8;
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                pcm.samples[i] = ToSample16(data + i * (format.bits / 8), format);
            }
            return pcm;
        }
        // Chunks are padded to even sizes.
        const std::size_t step = 8 + static_cast<std::size_t>(size) + (size & 1);
        // Compared with what is left, so `pos` never passes the end and the subtractions above
        // cannot wrap. A probe's head must therefore reach the data chunk's header.
        if (step > bytes.size() - pos) {
            break;
        }
        pos += step;
    }
    Fail(error, haveFormat ? "no sample data" : "no format chunk");
    return std::nullopt;
}

}  // namespace

std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error) {
    return Decode(bytes, bytes.size(), true, error);
}

std::optional<PcmData> ProbeWav(std::span<const std::uint8_t> head, std::size_t fileSize,
                                std::string* error) {
    // The max keeps a `fileSize` that is too small from hiding data already in `head`.
    return Decode(head, std::max(fileSize, head.size()), false, error);
}

}  // namespace wg
