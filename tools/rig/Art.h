#pragma once
// The character art, drawn in code from a few templates: body and face parts shared by every
// skin, the parts that make each animal, and the clothing.
#include <string>
#include <vector>

#include "tools/rig/Picture.h"

namespace rig {

// Body parts (torso, arms, legs, feet) and face parts (eyes, brows, blush, mouths), named as
// the skeleton's default skin uses them ("torso", "eyeL_happy", "mouth_open", ...), plus the
// lashed eyes of the female skins ("f_eyeL", ...) and the duck's beaks ("duck_mouth", ...).
std::vector<Picture> BodyPictures();

// Per animal: "<animal>_head", "<animal>_earL"/"_earR", "<animal>_tail", optionally
// "<animal>_mane", "<animal>_mark", and the duck's wings "duck_wingL"/"duck_wingR".
std::vector<Picture> AnimalPictures();

// Pieces on the skeleton's clothing atlas: "Equipment/torsoNN", "Equipment/armNN",
// "Equipment/beltNN", "Equipment/legNN", "Equipment/footNN".
AtlasSpec SkeletalClothing();
// Pictures of the sprite atlas: "hatNN", "eyesNN", "neckNN".
AtlasSpec SpriteClothing();

}  // namespace rig
