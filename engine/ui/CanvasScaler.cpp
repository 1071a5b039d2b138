/*
 * Computes pixels per canvas unit, returning 1 for sizes or scales that are not positive so that
 * the canvas can divide by the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace wg::ui {

float CanvasScaler::ScaleFactor(ScreenSize screen) const {
    if (mode == Mode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Twice the reference width at equal height, matched at 0.5, blends logs 1 and 0 into 0.5, a
    // scale of about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace wg::ui
