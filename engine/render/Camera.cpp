/*
 * Keeps one shared list of enabled cameras and turns a camera's settings into output pixels.
 * OnEnable and OnDisable edit the list, while Main and AllByDepth read it. The coordinate methods
 * build on PixelViewport: Aspect and WorldToScreen use its rectangle, and both point conversions
 * use WorldToScreen's matrix, so they all agree on the same rounded viewport.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace wg {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Remove(Camera* camera) {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

}  // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}
void Camera::OnDisable() {
    Remove(this);
}
Camera::~Camera() {
    // The list holds raw pointers, so a camera destroyed while listed would leave a dangling
    // entry. After OnDisable this finds nothing to erase.
    Remove(this);
}

Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->isMainCamera) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllByDepth() {
    std::vector<Camera*> cameras = EnabledCameras();
    // Sorts a copy, because Main depends on the list staying in enabling order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

bool Camera::Sees(int layer) const {
    // The range test comes first, since shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0;
}

PixelRect Camera::PixelViewport(ScreenSize screen) const {
    const float x0 = Clamp01(viewport.x), x1 = Clamp01(viewport.x + viewport.width);
    const float y0 = Clamp01(viewport.y), y1 = Clamp01(viewport.y + viewport.height);
    // Rounds the edges rather than the width, so neighbouring viewports meet: on 101 pixels two
    // halves become 0..51 and 51..101.
    const int left = int(std::lround(x0 * screen.x)), right = int(std::lround(x1 * screen.x));
    // Viewport y counts up from the bottom; pixels count down from the top.
    const int top = int(std::lround((1 - y1) * screen.y));
    const int bottom = int(std::lround((1 - y0) * screen.y));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

float Camera::Aspect(ScreenSize screen) const {
    const PixelRect r = PixelViewport(screen);
    return r.height > 0 ? float(r.width) / float(r.height) : 1.0f;
}

Affine2 Camera::WorldToScreen(ScreenSize screen) const {
    const PixelRect r = PixelViewport(screen);
    const float size = orthographicSize > 0 ? orthographicSize : 1e-3f;
    // A size of 5 shows 10 units, so a viewport 1000 pixels high gets 100 pixels per unit.
    const float pixelsPerUnit = r.height / (2 * size);
    const Vec2 eye = GetTransform().WorldPosition().XY();
    const Vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    // Flip y: world up is screen down.
    return {pixelsPerUnit,
            0,
            0,
            -pixelsPerUnit,
            centre.x - eye.x * pixelsPerUnit,
            centre.y + eye.y * pixelsPerUnit};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world, ScreenSize screen) const {
    return WorldToScreen(screen).Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 pixel, ScreenSize screen) const {
    const Affine2 m = WorldToScreen(screen);
    // A viewport of zero height gives a scale of 0, which cannot be inverted.
    if (m.a == 0 || m.d == 0) return {};
    return {(pixel.x - m.tx) / m.a, (pixel.y - m.ty) / m.d};
}

}  // namespace wg
