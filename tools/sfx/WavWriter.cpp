/*
 * Builds a whole WAV image in memory, a 44-byte header and then interleaved 16-bit samples, before
 * touching the disk. The Put helpers append to one byte vector, so the order of the calls is the
 * file layout, low byte first on any host.
 */
#include "tools/sfx/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace sfx {
namespace {

void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Clamping before scaling makes loud samples saturate instead of overflowing the cast: 1.5 gives
// 32767, -1.0 gives -32767.
std::int16_t ToPcm(float sample) {
    float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(scaled);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Buffer& buffer, int channels) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(buffer.Frames() * channels * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size excludes its own tag and size field, 8 of the 44 header bytes.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, static_cast<std::uint16_t>(channels));
    Put32(bytes, kSampleRate);
    Put32(bytes, static_cast<std::uint32_t>(kSampleRate * channels * 2));
    Put16(bytes, static_cast<std::uint16_t>(channels * 2));
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        Put16(bytes, static_cast<std::uint16_t>(ToPcm(buffer.left[i])));
        if (channels == 2) {
            Put16(bytes, static_cast<std::uint16_t>(ToPcm(buffer.right[i])));
        }
    }

    std::error_code error;
    // The outcome shows up later: if the directory is still missing, the open below fails and the
    // write check returns false.
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            return false;
        }
    }
    // The inner scope has closed the stream, so buffered bytes are flushed before the rename.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace sfx
