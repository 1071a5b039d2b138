#pragma once
// One picture (piece) of one clothing item, as the catalogue found it.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/core/Equipment.h"

class CustomizerData {
public:
    // `eqString` is the piece word ("torso", "hat", ...); it sets the type and the button layout.
    CustomizerData(int i, wg::Sprite sprite, const std::string& eqString);

    int index = 0;
    Equipment type = Equipment::Shirt;
    wg::Sprite image;
    // Layout of the creator's button picture: offset in the button's units, rotation in
    // degrees, and whether the piece is drawn once or as a mirrored pair.
    wg::Vec2 offset{0, 0};
    float rotZ = 0;
    bool isSingle = true;

private:
    void FindTypeAndOffset(const std::string& eq);
};
