#pragma once
// How a canvas maps its units to screen pixels. With ScaleWithScreenSize the canvas is sized so
// that the reference resolution fits the screen: the scale is a blend, in log space, of
// (screen width / reference width) and (screen height / reference height), weighted by
// matchWidthOrHeight (0 follows the width, 1 the height).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Platform.h"

namespace wg::ui {

class CanvasScaler final : public Component {
public:
    enum class Mode { ScaleWithScreenSize, ConstantPixelSize };

    Mode mode = Mode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    float constantScale = 1;  // ConstantPixelSize: pixels per canvas unit

    float ScaleFactor(ScreenSize screen) const;
};

}  // namespace wg::ui
