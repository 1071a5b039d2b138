/*
 * Advances an animation state, poses a skeleton from it and keeps the resulting screen triangles
 * between frames. Each pose raises a counter; Submit compares that counter, and a key of
 * transform, colour and materials, with what the kept triangles were made from, then reuses them
 * or makes new ones. The skeleton and its state are created and dropped together, so the other
 * methods test the skeleton alone.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/core/Engine.h"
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
    skeleton_->UpdateWorldTransform();
    // Without the new count and the force flag, the next Submit could go on showing triangles of
    // the previous skeleton.
    ++pose_;
    poseForced_ = true;
}

// Callers must have checked that a skeleton exists. The world transforms come last because they
// derive from the local pose that Apply sets.
void SkeletonAnimation::Pose() {
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    ++pose_;
}

void SkeletonAnimation::ApplyState() {
    if (!skeleton_) return;
    Pose();
    poseForced_ = true;
}

void SkeletonAnimation::Advance(float deltaTime) {
    if (!skeleton_) return;
    state_->Update(deltaTime * timeScale);
    Pose();
}

void SkeletonAnimation::OnFrame() {
    Advance(Time::DeltaTime());
}

const SkeletonDrawList& SkeletonAnimation::BuildTriangles() {
    triangles_.Clear();
    if (!skeleton_) return triangles_;
    palette_.materials.clear();
    for (const auto& [name, material] : slotMaterials) {
        // With a null material the name gets no palette entry, so its slots draw their layers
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

void SkeletonAnimation::UpdateMeshKey(const Affine2& toScreen) {
    meshKey_.toScreen = toScreen;
    meshKey_.skeletonColor = skeleton_->color;
    meshKey_.materials.clear();
    for (const auto& [name, material] : slotMaterials)
        meshKey_.materials.emplace_back(material.get(), material ? material->Version() : 0);
}

void SkeletonAnimation::Submit(DrawContext& context) {
    if (!skeleton_) return;
    UpdateMeshKey(context.worldToScreen * LocalToWorld());
    const int64_t now = Engine::Current().Clock().UnscaledNanos();
    // A little under the sample interval, so that frames a little early still sample.
    constexpr int64_t kInterval = int64_t(0.75e9 / kPoseSamplesPerSecond);
    // The interval works out at 25 ms: with frames 16.7 ms apart the first is held back and the
    // second, at 33.3 ms, samples. An unchanged pose is never due, forced or not.
    const bool sampleDue = pose_ != keptPose_ && (poseForced_ || now - keptAtNanos_ >= kInterval);
    if (meshKey_ != keptKey_ || sampleDue) {
        MakeMesh();
        keptKey_ = meshKey_;
        keptPose_ = pose_;
        keptAtNanos_ = now;
        poseForced_ = false;
        ++meshCount_;
    }
    kept_.AddTo(context.list);
}

void SkeletonAnimation::MakeMesh() {
    const SkeletonDrawList& list = BuildTriangles();
    const Affine2& toScreen = meshKey_.toScreen;
    DrawList& out = kept_.Record();
    for (const SkeletonBatch& batch : list.batches) {
        vertices_.clear();
        indices_.clear();
        // Indices of a batch refer to the whole list; rebase them onto the batch's vertices.
        unsigned lowest = ~0u, highest = 0;
        // For indices 40, 41, 42, 42, 43, 40 the range is 40 to 43, so four vertices are copied
        // and the indices become 0, 1, 2, 2, 3, 0.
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
        for (int i = 0; i < batch.indexCount; ++i)
            indices_.push_back(static_cast<int>(list.indices[batch.firstIndex + i] - lowest));
        out.AddTriangles(batch.page->texture, vertices_, indices_);
    }
}

}  // namespace wg
