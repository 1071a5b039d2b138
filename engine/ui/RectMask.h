#pragma once
// Clips everything below this object to its rectangle (scroll areas): nothing outside draws, and
// pointers outside it hit nothing below it. The clip is the rectangle's screen bounding box, so a
// rotated mask clips to its upright bounds.
#include "engine/core/Component.h"

namespace wg::ui {

class RectMask final : public Component {
public:
    using KindClass = RectMask;
    static inline const ComponentKindBit kKind = NewComponentKind();
    RectMask() { AddKind(kKind); }
};

}  // namespace wg::ui
