#pragma once
// Drawing sprites and sprite-textured meshes into a draw list with a material's shading.
// Every helper takes `toScreen`, the matrix from the caller's local units to output pixels
// (a world-space caller passes context.worldToScreen * LocalToWorld(); UI code its own).
//
// The material (may be null: plain sprite) decides the vertex colours: tint × "_Color" for a
// plain sprite; tint × the "_Color"→"_Color2" blend over "_Rect" for a vertical gradient; one
// pass per layer (fill, secondary, outline tinted, then as-is) for the character palette.
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace wg {

struct SpriteDrawOptions {
    Color tint = Color::White();
    const Material* material = nullptr;
    bool flipX = false;
    bool flipY = false;
};

// The sprite at its natural size (Sprite::Size) with its pivot at the local origin.
void DrawSprite(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                const SpriteDrawOptions& options = {});

// The sprite stretched over `rect` (local units, y up).
void DrawSpriteInRect(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                      const Rect& rect, const SpriteDrawOptions& options = {});

// Nine-slice: corners keep their size (border pixels × `unitsPerPixel` local units), edges
// stretch one way, the middle both. Borders larger than `rect` shrink in proportion. A sprite
// without borders is drawn as DrawSpriteInRect.
void DrawSlicedSprite(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                      const Rect& rect, float unitsPerPixel, const SpriteDrawOptions& options = {});

// A mesh textured by the sprite's region: `positions` in local units, `unitUvs` as 0..1 of the
// region with (0, 0) at its bottom left, `indices` into both. Skeleton mesh attachments use it.
void DrawSpriteMesh(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                    std::span<const Vec2> positions, std::span<const Vec2> unitUvs,
                    std::span<const int> indices, const SpriteDrawOptions& options = {});

// A solid rectangle in local units (no texture).
void DrawSolidRect(DrawList& list, const Affine2& toScreen, const Rect& rect, const Color& color);

}  // namespace wg
