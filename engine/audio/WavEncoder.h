// The bytes of a RIFF/WAVE file holding 16-bit `pcm`, as DecodeWav reads them back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/WavDecoder.h"

namespace wg {

std::vector<std::uint8_t> EncodeWav(const PcmData& pcm);

}  // namespace wg
