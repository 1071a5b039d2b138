#pragma once
// Turns a posed skeleton into textured triangles: one vertex list, one index list, and
// batches of consecutive slots that share a page, back to front. An attachment whose region
// carries palette layers is emitted once per layer (fill, secondary, outline, then as is),
// each copy tinted by the colours of its slot's material, so a whole character draws in one
// call per page.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeleton/Atlas.h"

namespace wg {

class Skeleton;

struct SkeletonVertex {
    float x = 0, y = 0;  // skeleton space, y up
    float u = 0, v = 0;
    Color color;
    Rgba8 rgba;  // the same colour as vertex bytes, converted once per attachment layer
};

struct SkeletonBatch {
    const AtlasPage* page = nullptr;
    int firstIndex = 0, indexCount = 0;
};

struct SkeletonDrawList {
    std::vector<SkeletonVertex> vertices;
    std::vector<unsigned> indices;
    std::vector<SkeletonBatch> batches;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

struct PaletteColors {
    Color fill, secondary, outline;
};

// The tints of the character materials, by the material names slots carry. A slot whose
// material is missing draws its layers untinted.
struct SkeletonPalette {
    std::vector<std::pair<std::string, PaletteColors>> materials;
    const PaletteColors* Find(std::string_view material) const {
        for (const auto& [name, colors] : materials)
            if (name == material) return &colors;
        return nullptr;
    }
};

// Appends the skeleton's visible attachments (world transform must be current).
void AppendSkeletonTriangles(const Skeleton& skeleton, SkeletonDrawList& out,
                             const SkeletonPalette* palette = nullptr);

}  // namespace wg
