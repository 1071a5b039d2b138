#pragma once
// The draw list: what a frame draws, as textured triangles in output pixels, in order.
//
// Everything on screen reaches the renderer this way: sprites, particles, UI images and glyph
// quads, skeleton meshes, camera backgrounds. A submitter (a Renderable's Submit, see
// Renderable.h) appends to the list in the order things must appear; the renderer draws the
// list front to back of the vector, so later triangles cover earlier ones.
//
// Coordinates are output pixels: origin at the top left of the window or off-screen target, x to
// the right, y downward. World-space submitters use DrawContext::worldToScreen (the camera's
// transform); UI code computes pixels from its canvas. Texture coordinates are 0..1 of the whole
// texture with v downward (Sprite::Uv gives them for a sprite region); they must stay inside
// 0..1, since no backend repeats textures. Vertex colours multiply the texture (straight alpha).
// A null texture draws the vertex colours alone (solid shapes).
//
//   DrawList& list = context.list;
//   Vertex v[4] = {{{x0, y1}, white, uvBL}, {{x0, y0}, white, uvTL}, ...};
//   const int quad[6] = {0, 1, 2, 0, 2, 3};      // indices relative to the first vertex passed
//   list.AddTriangles(sprite.texture, v, quad);
//
// Consecutive triangles with the same texture, blend mode and clip rectangle are merged into one
// batch (one SDL_RenderGeometry call), so submit things that share a page next to each other
// where the order allows. PushClip/PopClip restrict drawing to a rectangle (scroll areas);
// clips nest by intersection, and triangles wholly outside the clip are dropped as they are
// added. The render system clips each camera to its viewport and the overlay pass to the
// screen, so what is off screen costs nothing to draw. ClearArea fills a rectangle with a
// colour, ignoring the clip.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace wg {

// Same layout as SDL_Vertex, so the SDL backend hands the array over as it is.
struct Vertex {
    Vec2 position;
    Rgba8 color;
    Vec2 uv;
};

// The box around the vertices' positions.
Rect VertexBounds(std::span<const Vertex> vertices);

struct DrawCommand {
    enum class Kind : uint8_t { Triangles, Clear };
    Kind kind = Kind::Triangles;
    std::shared_ptr<Texture> texture;  // Triangles; may be null
    BlendMode blend = BlendMode::Alpha;
    std::optional<PixelRect> clip;  // Triangles: drawn only inside it
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
    PixelRect area;                           // Clear
    Rgba8 color;                              // Clear
};

class DrawList {
public:
    // Empties the list for the next frame; keeps its memory.
    void Reset();

    void ClearArea(const PixelRect& area, const Color& color);
    // Appends triangles; `indices` count from the first of `vertices`.
    void AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend = BlendMode::Alpha);
    // Four corners in order (any winding) as two triangles 0-1-2 and 0-2-3.
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vertex (&corners)[4],
                 BlendMode blend = BlendMode::Alpha);
    // A run of quads kept from an earlier frame (a label's glyphs): four corners each, as
    // AddQuad takes them, with `bounds` the box around them all. A run wholly inside the clip
    // goes in without a look at each quad, one wholly outside is dropped at once; only a run
    // the clip cuts is tested quad by quad, so the result is what AddQuad would give.
    void AddQuads(const std::shared_ptr<Texture>& texture, std::span<const Vertex> corners,
                  const Rect& bounds, BlendMode blend = BlendMode::Alpha);

    // AddTriangles for triangles already checked: `indices` are whole triangles that stay
    // within `vertices`, and `bounds` is the box around the vertices (KeptTriangles).
    void AddTrustedTriangles(const std::shared_ptr<Texture>& texture,
                             std::span<const Vertex> vertices, std::span<const int> indices,
                             const Rect& bounds, BlendMode blend);

    void PushClip(const PixelRect& rect);
    void PopClip();
    std::optional<PixelRect> CurrentClip() const;

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }

private:
    DrawCommand& BatchFor(const std::shared_ptr<Texture>& texture, BlendMode blend);

    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<PixelRect> clips_;
};

}  // namespace wg
