/*
 * Runs one skeleton through its frame: scaled time goes into the animation state, the state poses
 * the skeleton, and the pose is flattened into triangles that are mapped to the screen and handed
 * on batch by batch. Skeleton and state are created and dropped together, so a null check on the
 * skeleton covers both. The triangle, palette, vertex and index buffers are members that each draw
 * refills.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace wg {

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        state_.reset();
        skeleton_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    // Drawing reads world transforms, so this lets the setup pose be drawn before the first
    // Advance.
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::ApplyState() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Advance(float deltaTime) {
    if (!skeleton_) return;
    // With timeScale 0.5, a frame of 0.02 s moves the animations by 0.01 s.
    state_->Update(deltaTime * timeScale);
    ApplyState();
}

void SkeletonAnimation::OnFrame() {
    Advance(Time::DeltaTime());
}

const SkeletonDrawList& SkeletonAnimation::BuildTriangles() {
    // Cleared before the null check, so that removing the data yields an empty list and not the
    // last one built.
    triangles_.Clear();
    if (!skeleton_) return triangles_;
    palette_.materials.clear();
    for (const auto& [name, material] : slotMaterials) {
        // A null material adds no entry, so Find gives null for its name and the layers stay
        // untinted.
        if (!material) continue;
        palette_.materials.push_back(
            {name,
             {material->GetColor("_Color"), material->GetColor("_ColorSecondary"),
              material->GetColor("_ColorOutline")}});
    }
    AppendSkeletonTriangles(*skeleton_, triangles_, &palette_);
    return triangles_;
}

void SkeletonAnimation::Submit(DrawContext& context) {
    const SkeletonDrawList& list = BuildTriangles();
    const Affine2 toScreen = context.worldToScreen * LocalToWorld();
    for (const SkeletonBatch& batch : list.batches) {
        vertices_.clear();
        indices_.clear();
        // Indices of a batch refer to the whole list; rebase them onto the batch's vertices.
        unsigned lowest = ~0u, highest = 0;
        for (int i = 0; i < batch.indexCount; ++i) {
            const unsigned index = list.indices[batch.firstIndex + i];
            lowest = std::min(lowest, index);
            highest = std::max(highest, index);
        }
        if (batch.indexCount == 0 || !batch.page || !batch.page->texture) continue;
        for (unsigned v = lowest; v <= highest; ++v) {
            const SkeletonVertex& sv = list.vertices[v];
            vertices_.push_back({toScreen.Apply({sv.x, sv.y}), sv.rgba, {sv.u, sv.v}});
        }
        // Indices 8, 9, 10, 10, 11, 8 have lowest 8 and highest 11: vertices 8 to 11 were copied,
        // and the indices become 0, 1, 2, 2, 3, 0.
        for (int i = 0; i < batch.indexCount; ++i)
            indices_.push_back(static_cast<int>(list.indices[batch.firstIndex + i] - lowest));
        context.list.AddTriangles(batch.page->texture, vertices_, indices_);
    }
}

}  // namespace wg
