// Writes 16-bit PCM WAV files.
#pragma once

#include <filesystem>

#include "tools/sfx/Voice.h"

namespace sfx {

// Writes `channels` (1 or 2) channels of `buffer` to `path` through a
// temporary file renamed into place, so a failed run never leaves a torn
// clip behind. Returns false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Buffer& buffer, int channels);

}  // namespace sfx
