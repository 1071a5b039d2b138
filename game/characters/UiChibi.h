#pragma once
// A character drawn as part of a canvas: the skeleton of a character object built with
// BuildChibi(..., ChibiDrawing::ByUi) is drawn by this element, in the canvas's order, so that
// it shows above a popup's dimming layer instead of with the world behind every canvas. The
// skeleton's feet sit at the element's pivot.
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

// A skeleton that the cameras leave alone; a UiChibi draws it.
class UiHostedSkeleton : public wg::SkeletonAnimation {
public:
    void Submit(wg::DrawContext&) override {}
};

class UiChibi : public wg::ui::Graphic {
public:
    wg::Ref<wg::SkeletonAnimation> skeleton;
    float unitsPerSkeletonUnit = 100;  // canvas units per skeleton unit

    UiChibi() { raycastTarget = false; }
    void Draw(wg::DrawList& list, const wg::Affine2& toScreen, float alpha) override;

private:
    std::vector<wg::Vertex> vertices_;
    std::vector<int> indices_;
};
