// Musical names used by recipes: notes such as "C4", "F#5", "Bb3" (A4 is
// 440 Hz, equal temperament) and chords such as "A3:m7" (root, then kind).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace sfx {

std::optional<double> NoteFrequency(std::string_view name);

// The frequencies of a chord "ROOT:KIND", lowest first; nothing when the
// root or the kind is unknown.
std::optional<std::vector<double>> ChordFrequencies(std::string_view name);

}  // namespace sfx
