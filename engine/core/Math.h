/*
 * Gives vectors, colours and rectangles value semantics with exact float equality, and builds
 * interpolation on clamping. The vector and colour Lerp overloads work channel by channel through
 * the scalar Lerp, which limits t with Clamp01, so none of them extrapolates. Functions that need
 * the maths library, such as Length and PingPong, are not constexpr. SmoothDamp alone carries
 * state between calls, in the caller's velocity.
 */
#pragma once
// Small value types and the easing helpers nearly every animation uses.
#include <algorithm>
#include <cmath>

namespace wg {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vec2& operator-=(Vec2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z at 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel: white leaves the other colour as it was, and alphas multiply too,
    // so 0.5 by 0.5 gives 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // From 0xRRGGBB or 0xRRGGBBAA-style bytes.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Values are not clamped: 255 gives 1, and 510 would give 2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vec2 p) const {
        // The right and bottom edges are outside, so of two rectangles that touch, one at x 0 with
        // width 10 and one at x 10, only the second can contain a point at x 10. A zero width or
        // height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

constexpr float Clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// t clamped to [0, 1]; a + (b - a) * (3t^2 - 2t^3).
constexpr float Smoothstep(float a, float b, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: from 0 to 10, t 0.25 gives 1.5625 and t 0.5 gives 5.
    return a + (b - a) * (t * t * (3 - 2 * t));
}

// Rises linearly from 0 to length and falls back to 0 every 2 * length units of x.
inline float PingPong(float x, float length) {
    if (length <= 0) return 0;
    float m = std::fmod(x, 2 * length);
    // fmod keeps the sign of x, so a negative remainder is shifted up by one period. With length
    // 2, x -1 becomes 3 and the result is 2 - |3 - 2| = 1.
    if (m < 0) m += 2 * length;
    return length - std::fabs(m - length);
}

// A critically damped spring towards target that never overshoots it; velocity is carried
// between calls. smoothTime is the approximate time to reach the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);

}  // namespace wg
