/*
 * Keeps the picture within the supported shapes by polling the screen size each frame. The
 * camera's viewport carries the result: CameraAspectResolver writes it and CanvasScalerResolver
 * reads it, so the scaler follows whenever the viewport changes.
 */
#include "game/presentation/ScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

// Picks the nearest supported shape b and shrinks the axis that has too much room, centring the
// rest. A 2:1 screen gives r = 1.125, so the width is 0.889 with 0.056 free on each side; an
// aspect of 0.5 gives the same figures for the height.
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
    Fit();
}

void CameraAspectResolver::OnFrame() {
    Fit();
}

void CameraAspectResolver::Fit() {
    const wg::ScreenSize size{wg::Screen::Width(), wg::Screen::Height()};
    if (size.x <= 0 || size.y <= 0 || (size.x == fittedFor_.x && size.y == fittedFor_.y)) return;
    const std::optional<wg::Rect> viewport = FitViewport(static_cast<float>(size.x) / size.y);
    wg::Camera* main = MainCamera(GetGameObject());
    if (!main) {
        if (viewport && fittedFor_.x == 0)
            wg::Log::Warning("CameraAspectResolver found no main camera");
        // Recorded even without a camera, so the warning is not repeated every frame.
        fittedFor_ = size;
        return;
    }
    fittedFor_ = size;
    // The full rectangle has to be written too, or the viewport of an earlier shape would remain.
    main->viewport = viewport.value_or(wg::Rect{0, 0, 1, 1});
    if (!viewport || bars_) return;
    // A camera that draws nothing under everything, so the bars beside the picture are black.
    wg::GameObject& bars = wg::GameObject::Create("BgCamera");
    auto& camera = bars.AddComponent<wg::Camera>();
    camera.cullingMask = 0;
    camera.backgroundColor = wg::Color::Black();
    camera.clear = wg::CameraClear::SolidColor;
    camera.depth = -100;
    bars_ = &bars;
}

void CanvasScalerResolver::OnStart() {
    Fit();
}

void CanvasScalerResolver::OnFrame() {
    Fit();
}

void CanvasScalerResolver::Fit() {
    wg::ui::CanvasScaler* scaler = canvasScaler.Get();
    if (!scaler) scaler = GetGameObject().GetComponent<wg::ui::CanvasScaler>();
    const wg::Camera* main = MainCamera(GetGameObject());
    if (!scaler || !main) return;
    const wg::Rect& vp = main->viewport;
    if (vp.width <= 0 || vp.height <= 0) return;
    if (laidOutFor_ && vp == fittedViewport_) return;
    // Kept from the first fit so that later fits divide the original, not an already divided
    // value. A viewport 0.889 wide turns a reference width of 1080 into about 1215.
    if (!laidOutFor_) laidOutFor_ = scaler->referenceResolution;
    fittedViewport_ = vp;
    scaler->referenceResolution = {laidOutFor_->x / vp.width, laidOutFor_->y / vp.height};
}

void SpanCameraWidth::OnStart() {
    ownScaleX_ = GetTransform().localScale.x;
}

void SpanCameraWidth::OnFrame() {
    const wg::SpriteRenderer* picture = GetGameObject().GetComponent<wg::SpriteRenderer>();
    const wg::Camera* main = wg::Camera::Main();
    if (!picture || !main) return;
    const float width = picture->sprite.Size().x;
    if (width <= 0) return;
    const wg::ScreenSize screen{wg::Screen::Width(), wg::Screen::Height()};
    const float viewWidth = 2 * main->orthographicSize * main->Aspect(screen);
    // A little more than the view, so that no seam shows at its edges.
    const float needed = 1.02f * viewWidth / width;
    // An orthographic size of 5 at 16:9 shows 17.8 units, so a picture 10 units wide needs a scale
    // of 1.81. Comparing with the scale saved at start lets it shrink again on a narrower screen.
    GetTransform().localScale.x = std::max(ownScaleX_, needed);
}

void SelectMainCamera::OnCreate() {
    canvas = GetGameObject().GetComponent<wg::ui::Canvas>();
}

void SelectMainCamera::OnFrame() {
    // Retried each frame until a main camera exists; a camera already set on the canvas is left
    // alone.
    if (wg::ui::Canvas* c = canvas.Get(); c && !c->worldCamera) c->worldCamera = wg::Camera::Main();
}
