#pragma once
// The component that plays a skeleton on an object: it owns the posed skeleton and its
// animation state, advances them each frame by the game clock, and draws the skeleton's
// triangles in the object's space (skeleton units are world units; y up).
//
// Each frame, in OnFrame: the state advances (its notifications fire there), poses the
// skeleton, and the world transform is updated; Submit then only reads the pose.
//
// What is drawn is sampled: the screen vertices are kept and made again from the pose at most
// kPoseSamplesPerSecond times a second of frame time, or at once when the transform to the
// screen, the skeleton's colour or a slot material changed, or ApplyState was called (a skin
// change shows on the next frame). Bones, slots and notifications still follow every frame;
// only the picture of a moving character changes at that pace, and a still one costs a copy.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/KeptTriangles.h"
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDrawList.h"

namespace wg {

class SkeletonAnimation : public Renderable {
public:
    // Starts over with `data` in its setup pose and no animations; null leaves it empty (it
    // then draws nothing and Skel() / State() are null).
    void SetData(std::shared_ptr<const SkeletonData> data);

    Skeleton* Skel() const { return skeleton_.get(); }
    AnimationState* State() const { return state_.get(); }

    // Materials of the palette layers, by the material names the slots carry ("body", ...):
    // their "_Color", "_ColorSecondary" and "_ColorOutline" tint the layers.
    std::vector<std::pair<std::string, std::shared_ptr<Material>>> slotMaterials;
    float timeScale = 1;

    // Poses the skeleton from the animation state now (after a skin change, say).
    void ApplyState();
    // Advances by `deltaTime` and poses; OnFrame calls it with the frame's game time.
    void Advance(float deltaTime);
    // The skeleton's triangles in skeleton space, palette tints applied.
    const SkeletonDrawList& BuildTriangles();

    void Submit(DrawContext& context) override;

    static constexpr double kPoseSamplesPerSecond = 30;
    // How many times it made its screen vertices (to check the pace of the picture).
    int MeshCount() const { return meshCount_; }

protected:
    void OnFrame() override;

private:
    // What the kept vertices were made from, the pose apart.
    struct MeshKey {
        Affine2 toScreen;
        Color skeletonColor;
        std::vector<std::pair<const Material*, uint64_t>> materials;  // and their versions
        bool operator==(const MeshKey&) const = default;
    };
    void UpdateMeshKey(const Affine2& toScreen);
    void Pose();
    void MakeMesh();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonDrawList triangles_;
    SkeletonPalette palette_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    MeshKey meshKey_, keptKey_;
    KeptTriangles kept_;
    uint64_t pose_ = 0, keptPose_ = 0;
    int64_t keptAtNanos_ = 0;
    bool poseForced_ = true;
    int meshCount_ = 0;
};

}  // namespace wg
