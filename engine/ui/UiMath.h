#pragma once
// Matrix helpers of the UI layer.
#include "engine/core/Transform.h"
#include "engine/render/RenderTypes.h"

namespace wg::ui {

// The inverse of an affine map; the identity when it cannot be inverted (a zero scale).
Affine2 Inverse(const Affine2& m);
// The object's own space to its parent's: translate · rotate · scale.
Affine2 LocalMatrix(const Transform& t);
// Bounding box of a local rectangle mapped by m.
Rect MapBounds(const Affine2& m, const Rect& r);
Rect Intersect(const Rect& a, const Rect& b);
// The smallest rectangle holding both.
Rect Enclosing(const Rect& a, const Rect& b);

}  // namespace wg::ui
