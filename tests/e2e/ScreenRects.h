/*
 * Maps an element's layout rectangle to window pixels and tests such rectangles against the window
 * or each other.
 */
#pragma once
// Where an interface element is on the window, for the screen-shape tests.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/ui/Canvas.h"

// The element's rectangle in window pixels.
inline wg::Rect OnScreen(wg::GameObject& object) {
    wg::ui::Canvas* canvas = wg::ui::Canvas::Of(object);
    const wg::Rect& r = object.GetTransform().rect;
    const wg::Affine2 m = canvas->ElementToScreen(object);
    const wg::Vec2 a = m.Apply({r.x, r.y});
    const wg::Vec2 b = m.Apply({r.x + r.width, r.y + r.height});
    // Min and abs keep the size positive if the mapping flips an axis: corners at y 100 and 40
    // give y 40, height 60.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Allows half a pixel over each edge.
inline bool Inside(const wg::Rect& r, wg::ScreenSize s) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= s.x + 0.5f &&
           r.y + r.height <= s.y + 0.5f;
}

// Strict comparisons: rectangles that only share an edge do not overlap.
inline bool Overlap(const wg::Rect& a, const wg::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
