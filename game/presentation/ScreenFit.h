#pragma once
// Fitting the picture to the screen's shape: the main camera is letterboxed to a supported
// aspect ratio (landscape 4:3 to 16:9, portrait 9:16 to 3:4) and the canvas scaler's reference
// resolution is divided by the camera's viewport size so that the UI fits inside it; canvases
// take the main camera. All of them follow the screen when its size changes (a window resized):
// the fit is redone on the next frame, and bars from an earlier shape go away.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

// The viewport the main camera gets for a screen of width / height `aspect`, or nothing when
// that shape is supported as it is.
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
    wg::Ref<wg::GameObject> bars_;  // the black camera under the picture, made when first needed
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
    wg::Rect fittedViewport_{0, 0, 1, 1};
};

// Widens a background picture (the sky, the ground) so that it spans the main camera's view
// however wide the screen is; it never narrows it below its own scale.
class SpanCameraWidth : public wg::Component {
protected:
    void OnStart() override;
    void OnFrame() override;

private:
    float ownScaleX_ = 1;
};

class SelectMainCamera : public wg::Component {
public:
    wg::Ref<wg::ui::Canvas> canvas;

protected:
    void OnCreate() override;
    void OnFrame() override;
};
