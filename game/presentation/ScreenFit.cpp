#include "game/presentation/ScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

std::optional<wg::Rect> FitViewport(float a) {
    float b = 0;
    if (a > 1) {
        if (a >= 4.0f / 3 && a <= 16.0f / 9) return std::nullopt;
        b = a > 16.0f / 9 ? 16.0f / 9 : 4.0f / 3;
    } else {
        if (a >= 0.5625f && a <= 0.75f) return std::nullopt;
        b = a < 0.5625f ? 0.5625f : 0.75f;
    }
    const float r = a / b;
    if (r < 1) return wg::Rect{0, (1 - r) / 2, 1, r};
    return wg::Rect{(1 - 1 / r) / 2, 0, 1 / r, 1};
}

namespace {

wg::Camera* MainCamera(const wg::GameObject& near) {
    if (wg::Camera* main = wg::Camera::Main()) return main;
    return near.GetComponent<wg::Camera>();
}

}  // namespace

void CameraAspectResolver::OnCreate() {
    const int width = wg::Screen::Width(), height = wg::Screen::Height();
    if (width <= 0 || height <= 0) return;
    const std::optional<wg::Rect> viewport = FitViewport(static_cast<float>(width) / height);
    if (!viewport) return;
    wg::Camera* main = MainCamera(GetGameObject());
    if (!main) {
        wg::Log::Warning("CameraAspectResolver found no main camera");
        return;
    }
    // A camera that draws nothing under everything, so the bars beside the picture are black.
    wg::GameObject& bars = wg::GameObject::Create("BgCamera");
    auto& camera = bars.AddComponent<wg::Camera>();
    camera.cullingMask = 0;
    camera.backgroundColor = wg::Color::Black();
    camera.clear = wg::CameraClear::SolidColor;
    camera.depth = -100;
    main->viewport = *viewport;
}

void CanvasScalerResolver::OnStart() {
    wg::ui::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) scaler = GetGameObject().GetComponent<wg::ui::CanvasScaler>();
    const wg::Camera* main = MainCamera(GetGameObject());
    if (!scaler || !main) return;
    const wg::Rect& vp = main->viewport;
    if (vp.width <= 0 || vp.height <= 0) return;
    scaler->referenceResolution = {scaler->referenceResolution.x / vp.width,
                                   scaler->referenceResolution.y / vp.height};
}

void SelectMainCamera::OnCreate() {
    canvas = GetGameObject().GetComponent<wg::ui::Canvas>();
}

void SelectMainCamera::OnFrame() {
    if (wg::ui::Canvas* c = canvas.Get(); c && !c->worldCamera) c->worldCamera = wg::Camera::Main();
}
