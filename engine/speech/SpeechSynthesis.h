// Text to samples with espeak-ng, into memory (no sound device is touched). The library keeps
// process-wide state, so every synthesis in the process runs through here, one at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/WavDecoder.h"

namespace wg {

// The samples of `text` said in English, mono 16-bit. `abandon` is asked as the samples come
// and ends the synthesis early when it answers true (a newer utterance has arrived); the samples
// made until then are returned. Nothing, with the reason in `error`, when the library or its
// voice data cannot be loaded.
std::optional<PcmData> SynthesizeSpeech(std::string_view text, const std::function<bool()>& abandon,
                                        std::string* error);

}  // namespace wg
