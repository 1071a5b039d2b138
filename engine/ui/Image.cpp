/*
 * Turns an image's fields into triangles and records them again only when something they depend on
 * changes. Draw compares a key of the current inputs with the key of the last recording, runs
 * DrawMesh on a mismatch, then appends the kept triangles to the list. Whatever DrawMesh reads
 * must also be in CurrentMeshKey, or a change to it would leave stale triangles on screen.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDrawing.h"

namespace wg::ui {
namespace {

// Shrinks one side and centres the result: a square sprite in a 200 by 100 rectangle becomes 100
// by 100, moved right by 50.
Rect FitAspect(const Rect& r, const Sprite& sprite) {
    const float aspect = static_cast<float>(sprite.rect.width) / sprite.rect.height;
    float w = r.width, h = r.height;
    if (w / h > aspect) {
        w = h * aspect;
    } else {
        h = w / aspect;
    }
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

}  // namespace

Image::MeshKey Image::CurrentMeshKey(const Affine2& toScreen, const Color& tint) const {
    MeshKey key;
    if (const Texture* texture = sprite.texture.get()) {
        key.textureId = texture->Id();
        key.textureWidth = texture->Width();
        key.textureHeight = texture->Height();
    }
    key.spriteRect = sprite.rect;
    key.border = sprite.border;
    key.layers = sprite.layers;
    key.material = material.get();
    // The pointer alone would miss a material edited in place.
    key.materialVersion = material ? material->Version() : 0;
    key.type = type;
    key.preserveAspect = preserveAspect;
    key.fillAmount = fillAmount;
    key.borderScale = borderScale;
    key.rect = GetTransform().rect;
    key.toScreen = toScreen;
    key.tint = tint;
    return key;
}

void Image::Draw(DrawList& list, const Affine2& toScreen, float alpha) {
    const Rect& rect = GetTransform().rect;
    const Color tint = color.WithAlpha(color.a * alpha);
    // Leaves the kept triangles and their key alone, so an image shown again unchanged needs no
    // new recording.
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    MeshKey key = CurrentMeshKey(toScreen, tint);
    // An empty meshKey_ equals no key, so the first visible draw records.
    if (meshKey_ != key) {
        DrawMesh(kept_.Record(), toScreen, tint);
        meshKey_ = std::move(key);
        ++meshCount_;
    }
    kept_.AddTo(list);
}

void Image::DrawMesh(DrawList& list, const Affine2& toScreen, const Color& tint) const {
    const Rect& rect = GetTransform().rect;
    if (!sprite.IsValid()) {
        DrawSolidRect(list, toScreen, rect, tint);
        return;
    }
    SpriteDrawOptions options;
    options.tint = tint;
    options.material = material.get();
    // Sliced images ignore preserveAspect and fillAmount.
    if (type == Type::Sliced) {
        DrawSlicedSprite(list, toScreen, sprite, rect, borderScale, options);
        return;
    }
    const Rect area = preserveAspect ? FitAspect(rect, sprite) : rect;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill >= 1) {
        DrawSpriteInRect(list, toScreen, sprite, area, options);
        return;
    }
    if (fill <= 0) return;
    const float x1 = area.x + area.width * fill;
    const Vec2 positions[4] = {
        {area.x, area.y}, {area.x, area.y + area.height}, {x1, area.y + area.height}, {x1, area.y}};
    // Texture and rectangle are cut at the same fraction, so the picture is cropped, not squeezed:
    // fill 0.25 of a width of 200 draws 50 units with u up to 0.25.
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {fill, 1}, {fill, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawSpriteMesh(list, toScreen, sprite, positions, uvs, indices, options);
}

}  // namespace wg::ui
