#pragma once
// Fitting the picture to the screen's shape: the main camera is letterboxed to a supported
// aspect ratio (landscape 4:3 to 16:9, portrait 9:16 to 3:4) and the canvas scaler's reference
// resolution is divided by the camera's viewport size so that the UI fits inside it; canvases
// take the main camera.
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
    // Runs on creation, so that every camera is fitted before any scene-start moment.
    void OnCreate() override;
};

class CanvasScalerResolver : public wg::Component {
public:
    wg::Ref<wg::ui::CanvasScaler> canvasScaler;  // empty: the scaler on this object

protected:
    void OnStart() override;
};

class SelectMainCamera : public wg::Component {
public:
    wg::Ref<wg::ui::Canvas> canvas;

protected:
    void OnCreate() override;
    void OnFrame() override;
};
