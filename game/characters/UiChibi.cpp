/*
 * Turns the skeleton's current triangles into draw-list triangles, batch by batch, scaling them to
 * canvas units and fading them with the element. The two member buffers are refilled for each
 * batch.
 */
#include "game/characters/UiChibi.h"

#include <algorithm>

#include "engine/render/RenderTypes.h"
#include "engine/skeleton/SkeletonDrawList.h"

void UiChibi::Draw(wg::DrawList& list, const wg::Affine2& toScreen, float alpha) {
    if (!skeleton || !skeleton->Skel()) return;
    const wg::SkeletonDrawList& triangles = skeleton->BuildTriangles();
    const wg::Affine2 toOutput =
        toScreen * wg::Affine2::Scale({unitsPerSkeletonUnit, unitsPerSkeletonUnit});
    // Only the element's alpha is applied, not its red, green or blue: 0.5 times 0.8 draws at 0.4.
    const float a = alpha * color.a;
    for (const wg::SkeletonBatch& batch : triangles.batches) {
        if (batch.indexCount == 0 || !batch.page || !batch.page->texture) continue;
        // Indices of a batch refer to the whole list; rebase them onto the batch's vertices.
        unsigned lowest = ~0u, highest = 0;
        // Indices 40, 41, 42, 42, 43, 40 give the range 40 to 43: four vertices are copied and the
        // indices become 0, 1, 2, 2, 3, 0.
        for (int i = 0; i < batch.indexCount; ++i) {
            const unsigned index = triangles.indices[batch.firstIndex + i];
            lowest = std::min(lowest, index);
            highest = std::max(highest, index);
        }
        vertices_.clear();
        indices_.clear();
        for (unsigned v = lowest; v <= highest; ++v) {
            const wg::SkeletonVertex& sv = triangles.vertices[v];
            wg::Color tint = sv.color;
            tint.a *= a;
            vertices_.push_back({toOutput.Apply({sv.x, sv.y}), wg::ToRgba8(tint), {sv.u, sv.v}});
        }
        for (int i = 0; i < batch.indexCount; ++i)
            indices_.push_back(static_cast<int>(triangles.indices[batch.firstIndex + i] - lowest));
        list.AddTriangles(batch.page->texture, vertices_, indices_);
    }
}
