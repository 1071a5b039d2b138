#pragma once
// A sprite: a region of a texture with a pivot and a size in world units. A cheap value
// (it shares its texture); a default-constructed Sprite has no texture and draws nothing.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace wg {

// Separate parts of one picture for the character palette material, each a region of the same
// size as the sprite: tinted with "_Color", "_ColorSecondary", "_ColorOutline", or drawn as is.
enum class SpriteLayer : uint8_t { Fill, Secondary, Outline, AsIs };
constexpr int kSpriteLayerCount = 4;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    // The region in texture pixels, from the top left of the page (rows downward).
    PixelRect rect;
    // 0..1 of the region, (0, 0) at its bottom left: the point placed at the object's position.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // Nine-slice insets in pixels: left, bottom, right, top. All zero for a plain sprite.
    std::array<int, 4> border{0, 0, 0, 0};
    std::array<std::optional<PixelRect>, kSpriteLayerCount> layers;

    bool IsValid() const { return texture != nullptr && rect.width > 0 && rect.height > 0; }
    bool HasLayers() const;
    // Size in world units (pixels / pixelsPerUnit).
    Vec2 Size() const;
    // The region as (x min, y min, x max, y max), each divided by the texture's width or
    // height, with y measured upward from the bottom of the texture: what a gradient
    // material's "_Rect" takes.
    Vec4 NormalizedTextureRect() const;
    // Texture coordinates (0..1, v downward) of a point given as 0..1 of `region` (default the
    // sprite's own), (0, 0) at its bottom left. The edges are pulled in by half a texel so that
    // filtering never reaches the neighbouring region or the clear padding.
    Vec2 Uv(Vec2 unit) const;
    Vec2 Uv(Vec2 unit, const PixelRect& region) const;

    // A plain white one-unit square (solid shapes, default particles, images with no sprite).
    static const Sprite& White();
    // The magenta checker, one unit square, for art that is missing.
    static Sprite Placeholder(std::string name = "placeholder");
};

}  // namespace wg
