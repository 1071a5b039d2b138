#include "engine/skeleton/Curve.h"

#include <cmath>

namespace wg {

namespace {

float CubicBezier(float p1, float p2, float s) {
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

}  // namespace

float Curve::Apply(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    // The time axis is monotonic when the control points lie in [0, 1]; bisection finds the
    // curve parameter whose time matches t without the divergence Newton's method can show.
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 24; ++i) {
        s = 0.5f * (lo + hi);
        const float x = CubicBezier(cx1, cx2, s);
        if (std::fabs(x - t) < 1e-5f) break;
        (x < t ? lo : hi) = s;
    }
    return CubicBezier(cy1, cy2, s);
}

}  // namespace wg
