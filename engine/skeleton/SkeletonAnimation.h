#pragma once
// The component that plays a skeleton on an object: it owns the posed skeleton and its
// animation state, advances them each frame by the game clock, and draws the skeleton's
// triangles in the object's space (skeleton units are world units; y up).
//
// Each frame, in OnFrame: the state advances (its notifications fire there), poses the
// skeleton, and the world transform is updated; Submit then only reads the pose.
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

protected:
    void OnFrame() override;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonDrawList triangles_;
    SkeletonPalette palette_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace wg
