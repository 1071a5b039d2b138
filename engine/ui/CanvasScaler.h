#pragma once
// How a canvas maps its units to screen pixels. With ScaleWithScreenSize the canvas is sized so
// that the reference resolution fits the screen: the scale is a blend, in log space, of
// (screen width / reference width) and (screen height / reference height), weighted by
// matchWidthOrHeight (0 follows the width, 1 the height). The default follows the height: a
// portrait layout keeps its full reference height on every screen and wider screens show more at
// the sides (with CanvasScalerResolver the extra width is the letterbox bars).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace wg::ui {

class CanvasScaler final : public Component {
public:
    using KindClass = CanvasScaler;
    static inline const ComponentKindBit kKind = NewComponentKind();
    CanvasScaler() { AddKind(kKind); }

    enum class Mode { ScaleWithScreenSize, ConstantPixelSize };

    Mode mode = Mode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 1;
    float constantScale = 1;  // ConstantPixelSize: pixels per canvas unit

    float ScaleFactor(ScreenSize screen) const;
};

}  // namespace wg::ui
