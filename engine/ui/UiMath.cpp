/*
 * Geometry helpers for 2D transforms and for rectangles held as a corner plus a size. The
 * rectangle functions work on minimum and maximum edges and convert back to a size at the end.
 */
#include "engine/ui/UiMath.h"

#include <algorithm>
#include <cmath>

namespace wg::ui {

Affine2 Inverse(const Affine2& m) {
    const float det = m.a * m.d - m.b * m.c;
    // A matrix that flattens the plane, such as one with a zero scale, has no inverse; a default
    // Affine2 comes back instead of a division by almost zero.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1 / det;
    Affine2 r;
    r.a = m.d * inv;
    r.b = -m.b * inv;
    r.c = -m.c * inv;
    r.d = m.a * inv;
    // Uses the inverted linear part, so it comes after r.a to r.d. For scale 2 and tx 10, r.a is
    // 0.5 and r.tx is -5, which takes 10 back to 0.
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

Affine2 LocalMatrix(const Transform& t) {
    return Affine2::TRS(t.localPosition.XY(), t.localRotation, t.localScale.XY());
}

// Any corner can become an extreme under rotation or mirroring, so all four are mapped. The result
// is upright: a 10 x 10 square turned 45 degrees gives a box about 14.1 wide.
Rect MapBounds(const Affine2& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                             m.Apply({r.x, r.y + r.height}),
                             m.Apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that don't meet give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
// yield x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An empty rectangle still counts by its position, so a union must not be started from a default
// one.
Rect Enclosing(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace wg::ui
