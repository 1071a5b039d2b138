/*
 * Builds rotation and combined transforms, and intersects pixel rectangles.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace wg {

Affine2 Affine2::Rotation(float degrees) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::TRS(Vec2 translation, float degrees, Vec2 scale) {
    // The rightmost factor applies first: scale, then rotate, then translate.
    return Translation(translation) * Rotation(degrees) * Scale(scale);
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only touch count as apart: x 0 to 10 against 10 to 20 gives x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace wg
