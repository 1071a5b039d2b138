#pragma once
// Small value types of the render layer: a 4-vector for material properties, the 2D affine
// transform every submitter uses to reach screen pixels, and blend modes.
#include <cstdint>

#include "engine/core/Math.h"

namespace wg {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4&) const = default;
};

// p' = (a·x + c·y + tx, b·x + d·y + ty): columns (a, b) and (c, d) are the images of the unit x
// and y axes, (tx, ty) the image of the origin.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o).Apply(p) == this->Apply(o.Apply(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotation(float degrees);
    // Translate · rotate · scale, the order a Transform composes in.
    static Affine2 TRS(Vec2 translation, float degrees, Vec2 scale);
    constexpr bool operator==(const Affine2&) const = default;
};

// How a triangle's colour meets what is already drawn. Alpha: ordinary transparency;
// Additive: glows and sparks; Multiply: darkening.
enum class BlendMode : uint8_t { Alpha, Additive, Multiply };

// A colour as four bytes, straight alpha, the form vertex colours take.
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

// A channel clamped to 0..1 (gradient maths may go above 1: it saturates; NaN becomes 0) and
// rounded half up, without a library call: this runs for every vertex of every frame.
constexpr uint8_t ToByte(float v) {
    const float scaled = v > 0 ? (v < 1 ? v * 255.0f : 255.0f) : 0.0f;
    const int whole = static_cast<int>(scaled);
    return static_cast<uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}
constexpr Rgba8 ToRgba8(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// An axis-aligned rectangle in whole output pixels, origin at the top left, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool Empty() const { return width <= 0 || height <= 0; }
};
// The overlap of two rectangles; an empty rectangle when they do not overlap.
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

}  // namespace wg
