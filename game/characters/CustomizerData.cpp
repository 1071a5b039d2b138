/*
 * Turns the word in a piece's name into its clothing type and its layout on the creator's button,
 * by an exact match in a fixed table.
 */
#include "game/characters/CustomizerData.h"

#include "engine/core/Log.h"

namespace {

struct PieceWord {
    const char* word;
    Equipment type;
    wg::Vec2 offset;
    float rotZ;
    bool isSingle;
};

// For pairs the offset and rotation describe the unmirrored copy: a leg sits at (37, -44), its
// twin at (-37, -44).
constexpr PieceWord kPieceWords[] = {
    {"torso", Equipment::Shirt, {0, 0}, 0, true},   {"arm", Equipment::Shirt, {68, 20}, 58, false},
    {"belt", Equipment::Pants, {0, 53}, 0, true},   {"leg", Equipment::Pants, {37, -44}, 12, false},
    {"foot", Equipment::Shoes, {0, 0}, 0, true},    {"hat", Equipment::Hat, {0, 0}, 0, true},
    {"eyes", Equipment::Eyepiece, {0, 0}, 0, true}, {"neck", Equipment::Accessory, {0, 0}, 0, true},
};

}  // namespace

CustomizerData::CustomizerData(int i, wg::Sprite sprite, const std::string& eqString)
    : index(i), image(std::move(sprite)) {
    FindTypeAndOffset(eqString);
}

void CustomizerData::FindTypeAndOffset(const std::string& eq) {
    for (const PieceWord& piece : kPieceWords) {
        if (eq != piece.word) continue;
        type = piece.type;
        offset = piece.offset;
        rotZ = piece.rotZ;
        isSingle = piece.isSingle;
        return;
    }
    // An unknown word still gives a usable piece: a Shirt with the default layout, centred,
    // unrotated and single.
    wg::Log::Warning("Equipment Type not found: " + eq);
    type = Equipment::Shirt;
}
