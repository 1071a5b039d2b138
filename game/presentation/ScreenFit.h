#pragma once
// Fitting the picture to the screen's shape. The interface is laid out for a supported aspect
// ratio (landscape 4:3 to 16:9, portrait 9:16 to 3:4); on any other shape that layout area sits
// centred in the screen and the rest is more of the same picture, never black bars: the canvas
// scaler's reference resolution is divided by the area's size, so that elements anchored to an
// edge follow the screen's edge while centred ones keep their place, and the main camera sees
// as much more of the landscape, which the sky and the ground grow to cover. Canvases take the
// main camera. All of them follow the screen when its size changes (a window resized): the fit is
// redone on the next frame.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

// The part of a screen of width / height `aspect` that the interface is laid out in (0..1), or
// nothing when that shape is supported as it is.
std::optional<wg::Rect> FitViewport(float aspect);

class CameraAspectResolver : public wg::Component {
protected:
    // Runs on creation, so that every camera is fitted before any scene-start moment; then
    // again in any frame that finds the screen resized.
    void OnCreate() override;
    void OnFrame() override;

private:
    void Fit();

    wg::ScreenSize fittedFor_{0, 0};
    float laidOutSize_ = 0;  // the camera's own orthographic size, before any fit
};

class CanvasScalerResolver : public wg::Component {
public:
    wg::Ref<wg::ui::CanvasScaler> canvasScaler;  // empty: the scaler on this object

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Fit();

    std::optional<wg::Vec2> laidOutFor_;  // the scaler's own reference, before any fit
    wg::ScreenSize fittedFor_{0, 0};
};

// Grows a background picture (the sky, the ground) so that it spans the main camera's view
// however wide or tall the screen is: it widens about its centre, and it lengthens away from the
// edge it keeps (the sky's lower edge stays on the horizon and it reaches up; the ground's upper
// edge stays and it reaches down). It never shrinks the picture below its own scale.
class SpanCameraView : public wg::Component {
public:
    enum class KeptEdge { Bottom, Top };
    KeptEdge keptEdge = KeptEdge::Bottom;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    wg::Vec3 ownScale_{1, 1, 1};
    wg::Vec3 ownPosition_{};
};

class SelectMainCamera : public wg::Component {
public:
    wg::Ref<wg::ui::Canvas> canvas;

protected:
    void OnCreate() override;
    void OnFrame() override;
};
