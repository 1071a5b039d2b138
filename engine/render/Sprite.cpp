/*
 * Works out a sprite's measurements: its size in world units and the mapping between pixel
 * regions, whose rows count downward, and texture coordinates. Both coordinate conversions fall
 * back to a neutral result when there is no usable texture. Two factories build ready-made
 * one-unit sprites.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace wg {

bool Sprite::HasLayers() const {
    return std::any_of(layers.begin(), layers.end(), [](const auto& l) { return l.has_value(); });
}

Vec2 Sprite::Size() const {
    // Zero or a negative value falls back to 100, so the division below stays finite.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {rect.width / ppu, rect.height / ppu};
}

Vec4 Sprite::NormalizedTextureRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    // Rows count downward but the result counts upward, so y is turned over: a region at y 0, 64
    // high, in a 256-high texture gives y from 0.75 to 1.
    const float w = float(texture->Width()), h = float(texture->Height());
    return {rect.x / w, (h - rect.y - rect.height) / h, (rect.x + rect.width) / w,
            (h - rect.y) / h};
}

Vec2 Sprite::Uv(Vec2 unit) const {
    return Uv(unit, rect);
}

Vec2 Sprite::Uv(Vec2 unit, const PixelRect& region) const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return unit;
    const float w = float(texture->Width()), h = float(texture->Height());
    // Half a texel in from each edge, but never past the middle of a one-pixel region.
    const float insetX = std::min(0.5f, region.width / 2.0f);
    const float insetY = std::min(0.5f, region.height / 2.0f);
    // A region at x 10, 4 wide, maps unit 0 to 10.5 and unit 1 to 13.5, the centres of its outer
    // texels.
    const float px = region.x + insetX + unit.x * (region.width - 2 * insetX);
    const float py = region.y + region.height - insetY - unit.y * (region.height - 2 * insetY);
    return {px / w, py / h};
}

const Sprite& Sprite::White() {
    static const Sprite white = [] {
        Sprite s;
        s.name = "white";
        s.texture = Texture::Create("white", Image(4, 4, {255, 255, 255, 255}));
        s.rect = {0, 0, 4, 4};
        // Four pixels at 4 per unit make the promised one-unit side.
        s.pixelsPerUnit = 4;
        return s;
    }();
    return white;
}

Sprite Sprite::Placeholder(std::string name) {
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.texture = Texture::Placeholder();
    sprite.rect = {0, 0, sprite.texture->Width(), sprite.texture->Height()};
    sprite.pixelsPerUnit = float(sprite.texture->Width());
    return sprite;
}

}  // namespace wg
