// Turns a recipe into finished samples: voices mixed, effects applied,
// loops folded seamlessly, levels normalised.
#pragma once

#include "tools/sfx/Recipe.h"

namespace sfx {

// The finished clip, already down-mixed when the recipe asks for one channel
// (then `left` and `right` are equal).
Buffer Render(const Recipe& recipe);

}  // namespace sfx
