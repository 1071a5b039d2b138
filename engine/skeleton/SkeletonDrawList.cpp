/*
 * Walks the slots in draw order and appends each visible attachment as triangles in skeleton
 * space. For each one it opens or continues a batch for the attachment's page, computes the vertex
 * positions from the bones, and emits one tinted copy per palette layer. Emit adds to the last
 * batch, so OpenBatch has to come first. Output is appended to whatever the list already holds.
 */
#include "engine/skeleton/SkeletonDrawList.h"

#include "engine/skeleton/Skeleton.h"

namespace wg {

namespace {

// Two triangles that share the edge from corner 0 to corner 2, so the corners must run around the
// quad in order.
constexpr int kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// Looks at the last batch only, which keeps the draw order: slots on pages A, B, A make three
// batches, not two.
void OpenBatch(SkeletonDrawList& out, const AtlasPage* page) {
    if (!out.batches.empty() && out.batches.back().page == page) return;
    out.batches.push_back({page, static_cast<int>(out.indices.size()), 0});
}

// World positions of a mesh's vertices, deform included.
void MeshPositions(const MeshAttachment& mesh, const Slot& slot, const Skeleton& skeleton,
                   std::vector<Vec2>& out) {
    const MeshGeometry& geometry = *mesh.Geometry();
    const int count = geometry.VertexCount();
    const std::vector<float>& deform = slot.deform;
    // Deform holds an x and a y per vertex; with another size, as when it is empty, the mesh is
    // drawn undeformed.
    const bool deformed = static_cast<int>(deform.size()) == 2 * count;
    const auto& bones = skeleton.Bones();
    out.resize(count);
    // Runs on across vertices: with influence counts 2 and 1, vertex 0 uses influences 0 and 1,
    // and vertex 1 uses influence 2.
    size_t influence = 0;
    for (int v = 0; v < count; ++v) {
        const float dx = deformed ? deform[2 * v] : 0, dy = deformed ? deform[2 * v + 1] : 0;
        if (geometry.Weighted()) {
            Vec2 p;
            for (int k = 0; k < geometry.influenceCounts[v]; ++k, ++influence) {
                const VertexInfluence& in = geometry.influences[influence];
                // The offset is added in each bone's own space before blending. Weights are used
                // as given, without dividing by their sum.
                p += bones[in.bone].LocalToWorld(in.x + dx, in.y + dy) * in.weight;
            }
            out[v] = p;
        } else {
            out[v] = slot.GetBone().LocalToWorld(geometry.positions[2 * v] + dx,
                                                 geometry.positions[2 * v + 1] + dy);
        }
    }
}

// One copy of the triangles per layer to draw; a region without layers is drawn once as is.
template <typename Triangles>
void Emit(const AtlasRegion& region, bool drawAsIs, const PaletteColors* tints, Color color,
          const std::vector<Vec2>& positions, const float* uvs, const Triangles& triangles,
          SkeletonDrawList& out) {
    auto emitLayer = [&](float du, float dv, Color tint) {
        const Color c = color * tint;
        const Rgba8 rgba = ToRgba8(c);
        // Each layer has its own copy of the vertices, since texture coordinates and colour
        // differ; base shifts the indices onto that copy.
        const unsigned base = static_cast<unsigned>(out.vertices.size());
        for (size_t v = 0; v < positions.size(); ++v)
            out.vertices.push_back(
                {positions[v].x, positions[v].y, uvs[2 * v] + du, uvs[2 * v + 1] + dv, c, rgba});
        for (auto i : triangles)
            out.indices.push_back(base + static_cast<unsigned>(i));
        out.batches.back().indexCount += static_cast<int>(std::size(triangles));
    };
    if (drawAsIs || !region.HasLayers()) {
        emitLayer(0, 0, Color::White());
        return;
    }
    const Color white = Color::White();
    // The last layer stays white even with a palette, so it keeps its own colours.
    const Color layerTints[AtlasRegion::kLayerCount] = {tints ? tints->fill : white,
                                                        tints ? tints->secondary : white,
                                                        tints ? tints->outline : white, white};
    for (int layer = 0; layer < AtlasRegion::kLayerCount; ++layer) {
        const auto& place = region.layers[layer];
        if (place.present) emitLayer(place.du, place.dv, layerTints[layer]);
    }
}

}  // namespace

void AppendSkeletonTriangles(const Skeleton& skeleton, SkeletonDrawList& out,
                             const SkeletonPalette* palette) {
    // Kept between calls to save allocations; it is resized for each attachment before use.
    thread_local std::vector<Vec2> positions;
    const auto& slots = skeleton.Slots();
    for (int index : skeleton.DrawOrder()) {
        const Slot& slot = slots[index];
        const Attachment* attachment = slot.GetAttachment().get();
        if (!attachment) continue;
        const Color color = skeleton.color * slot.color * attachment->color;
        if (color.a <= 0) continue;
        const PaletteColors* tints = palette ? palette->Find(slot.Data().material) : nullptr;
        if (attachment->Kind() == AttachmentKind::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            // Skipped before OpenBatch, so that nothing undrawn opens a batch.
            if (!region.region) continue;
            OpenBatch(out, region.region->page.get());
            const float* corners = region.LocalCorners();
            positions.resize(4);
            for (int i = 0; i < 4; ++i)
                positions[i] = slot.GetBone().LocalToWorld(corners[2 * i], corners[2 * i + 1]);
            Emit(*region.region, attachment->drawAsIs, tints, color, positions,
                 region.TextureCoordinates(), kQuadTriangles, out);
        } else {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            const int count = mesh.Geometry()->VertexCount();
            // Emit reads two coordinates per vertex without a bounds check, so a mesh of 4
            // vertices needs at least 8.
            if (!mesh.region || static_cast<int>(mesh.TextureCoordinates().size()) < 2 * count)
                continue;
            OpenBatch(out, mesh.region->page.get());
            MeshPositions(mesh, slot, skeleton, positions);
            Emit(*mesh.region, attachment->drawAsIs, tints, color, positions,
                 mesh.TextureCoordinates().data(), mesh.Geometry()->triangles, out);
        }
    }
}

}  // namespace wg
