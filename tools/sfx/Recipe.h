// A sound recipe: a small line-based text format describing one clip as a
// set of voices and effects. See assets/sound/README.md for the language.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/sfx/Effects.h"
#include "tools/sfx/Voice.h"

namespace sfx {

struct Recipe {
    bool loop = false;    // a seamless loop of exactly `length` seconds
    double length = 0.0;  // 0 for one-shots: as long as the voices and tails
    double bpm = 120.0;   // tempo for `seq` lines and the bar count of loops
    int beatsPerBar = 4;
    double peakDb = -3.0;  // the loudest sample after normalising, in dBFS
    int channels = 1;
    std::vector<Voice> voices;
    std::vector<std::variant<EchoSpec, ReverbSpec>> effects;
};

// A recipe that cannot be read; the message starts with "<file>:<line>: ".
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Recipe ParseRecipe(std::string_view text, std::string_view fileName);

}  // namespace sfx
