#include "engine/render/RenderTypes.h"

#include <cmath>

namespace wg {

Affine2 Affine2::Rotation(float degrees) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::TRS(Vec2 translation, float degrees, Vec2 scale) {
    return Translation(translation) * Rotation(degrees) * Scale(scale);
}

}  // namespace wg
