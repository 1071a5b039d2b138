/*
 * Turns sprites and plain rectangles into coloured, textured triangles on a draw list. The sprite
 * functions differ only in the mesh they build: a quad, a nine-slice grid or the caller's own.
 * They all end in EmitMesh, which asks PassesFor how often to draw the mesh and with which region
 * and colour, then fills in vertices for each pass. Solid rectangles skip that path and go to the
 * list directly.
 */
#include "engine/render/SpriteDrawing.h"

#include <algorithm>
#include <array>

namespace wg {
namespace {

// The colour of one shading pass; the gradient varies per vertex and is applied later.
struct Pass {
    // Empty means the sprite's own rect.
    std::optional<PixelRect> region;  // layer region, or the sprite's own
    Color color;
};

// Fills the front of `passes` and returns how many are in use. A layered sprite with the palette
// material gets one pass for each layer present, in enum order, so later layers land on top;
// everything else gets a single pass.
int PassesFor(const Sprite& sprite, const SpriteDrawOptions& o, std::array<Pass, 4>& passes) {
    const Material* m = o.material;
    if (m && m->GetShading() == Shading::CharacterPalette && sprite.HasLayers()) {
        static constexpr const char* kTint[3] = {"_Color", "_ColorSecondary", "_ColorOutline"};
        int n = 0;
        for (int i = 0; i < kSpriteLayerCount; ++i) {
            if (!sprite.layers[i]) continue;
            // The fourth layer, AsIs, has no material colour and takes only the caller's tint.
            const Color layerTint = i < 3 ? m->GetColor(kTint[i]) : Color::White();
            passes[n++] = {sprite.layers[i], o.tint * layerTint};
        }
        return n;
    }
    // For a gradient material "_Color" is one end of the gradient and is applied in GradientAt;
    // multiplying it in here would count it twice.
    const bool tinted = m && m->GetShading() != Shading::VerticalGradient;
    passes[0] = {std::nullopt, tinted ? o.tint * m->GetColor("_Color") : o.tint};
    return 1;
}

// Vertical gradient colour at a point of the texture given as 0..1 with y upward.
Color GradientAt(const Material& m, float textureY) {
    const Vec4 r = m.GetVector("_Rect");
    const float span = r.w - r.y;
    const float t = span != 0 ? Clamp01((textureY - r.y) / span) : 0;
    return Lerp(m.GetColor("_Color"), m.GetColor("_Color2"), t);
}

// The shared core: one mesh, unit uvs on the sprite, every shading pass appended in order.
void EmitMesh(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
              std::span<const Vec2> positions, std::span<const Vec2> unitUvs,
              std::span<const int> indices, const SpriteDrawOptions& o) {
    if (!sprite.IsValid() || positions.size() != unitUvs.size()) return;
    const bool gradient = o.material && o.material->GetShading() == Shading::VerticalGradient;
    const BlendMode blend = o.material ? o.material->Blend() : BlendMode::Alpha;
    const float texHeight = float(sprite.texture->Height());
    // The gradient follows the sprite's own region (whatever layer is drawn), in texture units
    // with y upward like "_Rect".
    const float regionBottom = (texHeight - float(sprite.rect.y + sprite.rect.height)) / texHeight;
    const float regionHeight = float(sprite.rect.height) / texHeight;

    std::array<Pass, 4> passes;
    const int passCount = PassesFor(sprite, o, passes);
    // Kept between calls to reuse its memory. Each pass overwrites it, so AddTriangles must be
    // finished with the vertices when it returns.
    thread_local std::vector<Vertex> vertices;
    for (int p = 0; p < passCount; ++p) {
        const PixelRect& region = passes[p].region ? *passes[p].region : sprite.rect;
        const Rgba8 passColor = ToRgba8(passes[p].color);
        vertices.resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            Vec2 unit = unitUvs[i];
            // Flipping mirrors the picture inside the mesh while the positions stay put. It
            // happens before the gradient is looked up, so the gradient turns over together with
            // the picture.
            if (o.flipX) unit.x = 1 - unit.x;
            if (o.flipY) unit.y = 1 - unit.y;
            const Vec2 uv = sprite.Uv(unit, region);
            const Rgba8 color =
                gradient ? ToRgba8(passes[p].color *
                                   GradientAt(*o.material, regionBottom + unit.y * regionHeight))
                         : passColor;
            vertices[i] = {toScreen.Apply(positions[i]), color, uv};
        }
        list.AddTriangles(sprite.texture, vertices, indices, blend);
    }
}

// Two triangles sharing the diagonal from corner 0 to corner 2; corners must run around the edge,
// as DrawSpriteInRect lists them.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

void DrawSpriteInRect(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                      const Rect& rect, const SpriteDrawOptions& options) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    const Vec2 positions[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EmitMesh(list, toScreen, sprite, positions, uvs, kQuad, options);
}

void DrawSprite(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                const SpriteDrawOptions& options) {
    const Vec2 size = sprite.Size();
    // Shifts the rectangle so that the pivot falls on the local origin: a 2 by 1 sprite with pivot
    // (0.5, 0.5) covers x from -1 to 1 and y from -0.5 to 0.5.
    DrawSpriteInRect(list, toScreen, sprite,
                     {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y}, options);
}

void DrawSlicedSprite(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                      const Rect& rect, float unitsPerPixel, const SpriteDrawOptions& options) {
    const auto& [left, bottom, right, top] = sprite.border;
    if (left == 0 && bottom == 0 && right == 0 && top == 0) {
        DrawSpriteInRect(list, toScreen, sprite, rect, options);
        return;
    }
    // Must come before the divisions by the sprite's width and height below.
    if (!sprite.IsValid() || rect.width <= 0 || rect.height <= 0) return;
    // Border sizes in local units, shrunk together when they do not fit.
    float l = left * unitsPerPixel, r = right * unitsPerPixel;
    float b = bottom * unitsPerPixel, t = top * unitsPerPixel;
    // Borders of 30 and 10 in a width of 20 give k 0.5 and become 15 and 5, leaving a middle
    // column of no width. Without this the columns would overlap.
    if (l + r > rect.width) {
        const float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (b + t > rect.height) {
        const float k = rect.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    const float w = float(sprite.rect.width), h = float(sprite.rect.height);
    // The texture cuts use the unshrunk borders, so a squeezed corner still shows its whole
    // artwork.
    const float us[4] = {0, left / w, 1 - right / w, 1};
    const float vs[4] = {0, bottom / h, 1 - top / h, 1};

    Vec2 positions[16], uvs[16];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            positions[j * 4 + i] = {xs[i], ys[j]};
            uvs[j * 4 + i] = {us[i], vs[j]};
        }
    }
    // Nine cells of two triangles, 54 indices in all.
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Points are stored in rows of four, so the one above is 4 further on: the centre cell
            // uses 5, 6, 9 and 10.
            const int bl = j * 4 + i, br = bl + 1, tl = bl + 4, tr = tl + 1;
            for (int k : {bl, tl, tr, bl, tr, br})
                indices[n++] = k;
        }
    }
    EmitMesh(list, toScreen, sprite, positions, uvs, indices, options);
}

void DrawSpriteMesh(DrawList& list, const Affine2& toScreen, const Sprite& sprite,
                    std::span<const Vec2> positions, std::span<const Vec2> unitUvs,
                    std::span<const int> indices, const SpriteDrawOptions& options) {
    EmitMesh(list, toScreen, sprite, positions, unitUvs, indices, options);
}

void DrawSolidRect(DrawList& list, const Affine2& toScreen, const Rect& rect, const Color& color) {
    const Rgba8 c = ToRgba8(color);
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    // With no texture the coordinates have nothing to address and stay zero.
    const Vertex corners[4] = {{toScreen.Apply({x0, y0}), c, {0, 0}},
                               {toScreen.Apply({x0, y1}), c, {0, 0}},
                               {toScreen.Apply({x1, y1}), c, {0, 0}},
                               {toScreen.Apply({x1, y0}), c, {0, 0}}};
    list.AddQuad(nullptr, corners);
}

}  // namespace wg
