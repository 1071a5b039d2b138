/*
 * Turns note and chord names into frequencies. MidiNumber parses a name into a semitone number,
 * chords add their intervals to that number, and MidiFrequency converts the result. A name that
 * does not parse gives an empty optional.
 */
#include "tools/sfx/Notes.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace sfx {
namespace {

std::optional<int> MidiNumber(std::string_view name) {
    // Octaves start at C, so A and B, although first in the alphabet, are the highest.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    int octave = 0;
    auto [end, error] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
    // The digits must reach the end of the name, so "C4x" is refused, as is the negative octave in
    // "C-1".
    if (error != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) {
        return std::nullopt;
    }
    // C4 gives 5 * 12 + 0 = 60 and Bb3 gives 4 * 12 + 10 = 58.
    return (octave + 1) * 12 + semitone;
}

double MidiFrequency(int midi) {
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

}  // namespace

std::optional<double> NoteFrequency(std::string_view name) {
    auto midi = MidiNumber(name);
    if (!midi) {
        return std::nullopt;
    }
    return MidiFrequency(*midi);
}

std::optional<std::vector<double>> ChordFrequencies(std::string_view name) {
    // Semitones above the root in rising order, which keeps the result lowest first. std::less<>
    // lets find take a string_view directly.
    static const std::map<std::string, std::vector<int>, std::less<>> kKinds = {
        {"maj", {0, 4, 7}},          {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},       {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},         {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},        {"add9", {0, 4, 7, 14}},
        {"maj9", {0, 4, 7, 11, 14}}, {"m9", {0, 3, 7, 10, 14}},
        {"9", {0, 4, 7, 10, 14}},    {"dim", {0, 3, 6}},
        {"aug", {0, 4, 8}},          {"5", {0, 7, 12}},
    };
    std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    auto root = MidiNumber(name.substr(0, colon));
    auto kind = kKinds.find(name.substr(colon + 1));
    if (!root || kind == kKinds.end()) {
        return std::nullopt;
    }
    std::vector<double> notes;
    for (int interval : kind->second) {
        // A3:m7 has root 57 and yields about 220, 261.6, 329.6 and 392 Hz.
        notes.push_back(MidiFrequency(*root + interval));
    }
    return notes;
}

}  // namespace sfx
