/*
 * Works out a layout area from the screen's width-to-height ratio, then uses it to set the main
 * camera's orthographic size and the canvas scaler's reference resolution. Both fits keep the
 * value they first found and always recalculate from it, so repeated resizes do not compound. The
 * background stretcher reads the camera's current size every frame, and so follows whatever the
 * camera fit has set.
 */
#include "game/presentation/ScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

std::optional<wg::Rect> FitViewport(float a) {
    float b = 0;
    // A square screen takes the portrait branch: a = 1 gives b = 0.75 and r = 4/3, so the area is
    // 0.75 wide and starts at x = 0.125.
    if (a > 1) {
        if (a >= 4.0f / 3 && a <= 16.0f / 9) return std::nullopt;
        b = a > 16.0f / 9 ? 16.0f / 9 : 4.0f / 3;
    } else {
        if (a >= 0.5625f && a <= 0.75f) return std::nullopt;
        b = a < 0.5625f ? 0.5625f : 0.75f;
    }
    const float r = a / b;
    // Below 1 the screen is too narrow for the chosen shape, so the area gives up height: a = 1.25
    // against 4/3 gives r = 0.9375, full width and a strip of 0.03125 above and below.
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
    // An empty screen size would break the division below; returning before fittedFor_ is written
    // lets the next real size be fitted.
    if (size.x <= 0 || size.y <= 0 || (size.x == fittedFor_.x && size.y == fittedFor_.y)) return;
    wg::Camera* main = MainCamera(GetGameObject());
    fittedFor_ = size;
    if (!main) return;
    if (laidOutSize_ <= 0) laidOutSize_ = main->orthographicSize;
    // The camera always fills the screen. A screen taller than the layout area sees more sky and
    // ground above and below at the same width; a wider one sees more at the sides at the same
    // height, as the orthographic camera does by itself.
    const wg::Rect area =
        FitViewport(static_cast<float>(size.x) / size.y).value_or(wg::Rect{0, 0, 1, 1});
    main->viewport = wg::Rect{0, 0, 1, 1};
    // A height of 0.9375 turns a size of 4.5 into 4.8. On a screen that is too wide the height is
    // 1, so the size stays as laid out.
    main->orthographicSize = laidOutSize_ / area.height;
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
    const wg::ScreenSize size{wg::Screen::Width(), wg::Screen::Height()};
    if (!scaler || size.x <= 0 || size.y <= 0) return;
    if (laidOutFor_ && size.x == fittedFor_.x && size.y == fittedFor_.y) return;
    if (!laidOutFor_) laidOutFor_ = scaler->referenceResolution;
    fittedFor_ = size;
    const wg::Rect area =
        FitViewport(static_cast<float>(size.x) / size.y).value_or(wg::Rect{0, 0, 1, 1});
    // On a 1:2 screen the area is 8/9 high, so a 1080 x 1920 reference becomes 1080 x 2160.
    scaler->referenceResolution = {laidOutFor_->x / area.width, laidOutFor_->y / area.height};
}

void SpanCameraView::OnStart() {
    ownScale_ = GetTransform().localScale;
    ownPosition_ = GetTransform().localPosition;
}

void SpanCameraView::OnFrame() {
    const wg::SpriteRenderer* picture = GetGameObject().GetComponent<wg::SpriteRenderer>();
    const wg::Camera* main = wg::Camera::Main();
    if (!picture || !main) return;
    const wg::Vec2 size = picture->sprite.Size();
    if (size.x <= 0 || size.y <= 0) return;
    const wg::ScreenSize screen{wg::Screen::Width(), wg::Screen::Height()};
    const float viewHeight = 2 * main->orthographicSize;
    const float viewWidth = viewHeight * main->Aspect(screen);
    // A little more than the view, so that no seam shows at its edges.
    const float margin = 0.02f * viewHeight;
    wg::Transform& t = GetTransform();
    t.localScale.x = std::max(ownScale_.x, 1.02f * viewWidth / size.x);

    const float pivot = picture->sprite.pivot.y;
    const float viewY = main->GetTransform().WorldPosition().y;
    // The difference is the parent's height in the world only while no parent is scaled or
    // rotated.
    const float parentY = t.WorldPosition().y - t.localPosition.y;
    const float ownHeight = size.y * ownScale_.y;
    if (keptEdge == KeptEdge::Bottom) {
        const float bottom = parentY + ownPosition_.y - pivot * ownHeight;
        const float reach = viewY + viewHeight / 2 - bottom;
        // With a picture 10 high at scale 1, its bottom at -5 and the view's top at 8, reach is 13
        // and margin 0.32. The scale becomes 1.332, which puts the top at 8.32 with the bottom
        // unmoved.
        const float scale = reach <= ownHeight ? ownScale_.y : (reach + margin) / size.y;
        t.localScale.y = scale;
        t.localPosition.y = bottom - parentY + pivot * size.y * scale;
    } else {
        const float top = parentY + ownPosition_.y + (1 - pivot) * ownHeight;
        const float reach = top - (viewY - viewHeight / 2);
        const float scale = reach <= ownHeight ? ownScale_.y : (reach + margin) / size.y;
        t.localScale.y = scale;
        t.localPosition.y = top - parentY - (1 - pivot) * size.y * scale;
    }
}

void SelectMainCamera::OnCreate() {
    canvas = GetGameObject().GetComponent<wg::ui::Canvas>();
}

void SelectMainCamera::OnFrame() {
    // Retried each frame until a main camera exists; a camera already set on the canvas is left
    // alone.
    if (wg::ui::Canvas* c = canvas.Get(); c && !c->worldCamera) c->worldCamera = wg::Camera::Main();
}
