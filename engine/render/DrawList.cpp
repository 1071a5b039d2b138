/*
 * Collects a frame's triangles and clears into shared vertex and index arrays, with commands that
 * each own a run of them. The Add methods drop what cannot show, ask BatchFor for a command, then
 * append their data and raise its counts. Since a batch's vertices and indices must lie next to
 * each other, nothing may be appended between those steps. The clip on top of the stack is copied
 * into each new batch.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>

namespace wg {

void DrawList::Reset() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

void DrawList::ClearArea(const PixelRect& area, const Color& color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Clear;
    command.area = area;
    command.color = ToRgba8(color);
    commands_.push_back(std::move(command));
}

// Only the last command may be extended, since joining an earlier one would change what covers
// what. Clips compare by value, so popping a clip and pushing an equal one goes on with the same
// batch. The reference holds until the next command is added.
DrawCommand& DrawList::BatchFor(const std::shared_ptr<Texture>& texture, BlendMode blend) {
    const std::optional<PixelRect> clip = CurrentClip();
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture &&
            last.blend == blend && last.clip == clip) {
            return last;
        }
    }
    DrawCommand& command = commands_.emplace_back();
    command.texture = texture;
    command.blend = blend;
    command.clip = clip;
    command.firstVertex = uint32_t(vertices_.size());
    command.firstIndex = uint32_t(indices_.size());
    return command;
}

namespace {

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// True when the box misses the clip rectangle: nothing inside it would show.
bool Misses(const Rect& box, const PixelRect& clip) {
    // Touching edges count as a miss: for a clip from 0 to 100, a box that starts at 100 is
    // outside.
    return box.x + box.width <= clip.x || box.y + box.height <= clip.y ||
           box.x >= clip.x + clip.width || box.y >= clip.y + clip.height;
}

bool Within(const Rect& box, const PixelRect& clip) {
    return box.x >= clip.x && box.y >= clip.y && box.x + box.width <= clip.x + clip.width &&
           box.y + box.height <= clip.y + clip.height;
}

// True for an empty span too, so callers rule that out first.
bool Transparent(std::span<const Vertex> vertices) {
    return std::all_of(vertices.begin(), vertices.end(),
                       [](const Vertex& v) { return v.color.a == 0; });
}

}  // namespace

Rect VertexBounds(std::span<const Vertex> vertices) {
    if (vertices.empty()) return {};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::AddTriangles(const std::shared_ptr<Texture>& texture,
                            std::span<const Vertex> vertices, std::span<const int> indices,
                            BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    if (!clips_.empty() && Misses(VertexBounds(vertices), clips_.back())) return;
    // Wholly transparent triangles change nothing when blended or added (a multiply would still
    // darken by the colour), yet a rasteriser would walk every pixel of them.
    if (blend != BlendMode::Multiply && Transparent(vertices)) return;
    DrawCommand& batch = BatchFor(texture, blend);
    // Taken before the insert, because stored indices count from the batch's first vertex. If that
    // is 100 and the array holds 104, base is 4 and a passed index 2 is stored as 6.
    const int base = int(vertices_.size() - batch.firstVertex);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Leftover indices that make no full triangle are dropped: 7 become 6.
    const size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole; ++i) {
        assert(indices[i] >= 0 && size_t(indices[i]) < vertices.size() &&
               "AddTriangles: an index points past the vertices given");
        // Where asserts are compiled out, the clamp keeps a bad index within this call's vertices:
        // 5 of 4 vertices becomes 3.
        indices_.push_back(base + std::clamp(indices[i], 0, int(vertices.size()) - 1));
    }
    batch.vertexCount += uint32_t(vertices.size());
    batch.indexCount += uint32_t(whole);
}

void DrawList::AddTrustedTriangles(const std::shared_ptr<Texture>& texture,
                                   std::span<const Vertex> vertices, std::span<const int> indices,
                                   const Rect& bounds, BlendMode blend) {
    if (vertices.empty() || indices.size() < 3) return;
    if (!clips_.empty() && Misses(bounds, clips_.back())) return;
    if (blend != BlendMode::Multiply && Transparent(vertices)) return;
    DrawCommand& batch = BatchFor(texture, blend);
    const int base = int(vertices_.size() - batch.firstVertex);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const size_t first = indices_.size();
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    // Indices at the start of a batch already count from its first vertex, so the pass over them
    // is skipped.
    if (base != 0) {
        for (size_t i = first; i < indices_.size(); ++i)
            indices_[i] += base;
    }
    batch.vertexCount += uint32_t(vertices.size());
    batch.indexCount += uint32_t(indices.size());
}

void DrawList::AddQuad(const std::shared_ptr<Texture>& texture, const Vertex (&corners)[4],
                       BlendMode blend) {
    AddTriangles(texture, corners, kQuad, blend);
}

void DrawList::AddQuads(const std::shared_ptr<Texture>& texture, std::span<const Vertex> corners,
                        const Rect& bounds, BlendMode blend) {
    // Corners beyond the last full four are ignored: 10 corners make 2 quads.
    const size_t quads = corners.size() / 4;
    if (quads == 0) return;
    if (!clips_.empty()) {
        if (Misses(bounds, clips_.back())) return;
        if (!Within(bounds, clips_.back())) {
            // The clip cuts the run, so AddTriangles tests each quad and drops those outside.
            for (size_t q = 0; q < quads; ++q)
                AddTriangles(texture, corners.subspan(q * 4, 4), kQuad, blend);
            return;
        }
    }
    // Fetched at the first quad that shows, so a wholly transparent run leaves no empty command.
    // The pointer stays valid because the loop adds no other command.
    DrawCommand* batch = nullptr;
    for (size_t q = 0; q < quads; ++q) {
        const std::span<const Vertex> quad = corners.subspan(q * 4, 4);
        if (blend != BlendMode::Multiply && Transparent(quad)) continue;
        if (!batch) batch = &BatchFor(texture, blend);
        const int base = int(vertices_.size() - batch->firstVertex);
        vertices_.insert(vertices_.end(), quad.begin(), quad.end());
        for (int i : kQuad)
            indices_.push_back(base + i);
        batch->vertexCount += 4;
        batch->indexCount += 6;
    }
}

void DrawList::PushClip(const PixelRect& rect) {
    // Inside {0, 0, 100, 100}, {80, 90, 50, 50} becomes {80, 90, 20, 10}. Rectangles that do not
    // meet give a size of zero, never a negative one, and are still pushed so that each PopClip
    // has its match.
    PixelRect clip = rect;
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        const int y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(clip);
}

void DrawList::PopClip() {
    assert(!clips_.empty() && "PopClip without a PushClip");
    if (!clips_.empty()) clips_.pop_back();
}

std::optional<PixelRect> DrawList::CurrentClip() const {
    // No clip at all means drawing is unrestricted, unlike a clip of zero size.
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

}  // namespace wg
