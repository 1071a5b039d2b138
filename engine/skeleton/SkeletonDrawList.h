#pragma once
// Turns a posed skeleton into textured triangles: one vertex list, one index list, and
// batches of consecutive slots that share a page and a material, back to front.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Atlas.h"

namespace wg {

class Skeleton;

struct SkeletonVertex {
    float x = 0, y = 0;  // skeleton space, y up
    float u = 0, v = 0;
    Color color;
};

struct SkeletonBatch {
    const AtlasPage* page = nullptr;
    // The slot's material name, or empty for attachments drawn as they are.
    std::string_view material;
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

// Appends the skeleton's visible attachments (world transform must be current).
void AppendSkeletonTriangles(const Skeleton& skeleton, SkeletonDrawList& out);

}  // namespace wg
