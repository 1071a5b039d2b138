#pragma once
// The rectangle rules of UI elements. A child's anchors pick a region of its parent's rectangle
// (0..1 of its width and height); sizeDelta is what the child's rectangle adds to that region;
// the pivot (0..1 of the child's own rectangle) sits at the anchors' pivot point moved by
// anchoredPosition. All in canvas units, y up.
#include "engine/core/Math.h"

#include "engine/core/Transform.h"

namespace wg::ui {

// Sets `child.rect` (its rectangle around its pivot, in its own space) and `child.localPosition`
// (x, y; z is kept) from its rect fields inside `parentRect` (the parent's own-space rectangle).
void LayoutRect(Transform& child, const Rect& parentRect);

// The size the rect fields give inside a parent of `parentSize`.
Vec2 RectSize(const Transform& t, Vec2 parentSize);

}  // namespace wg::ui
