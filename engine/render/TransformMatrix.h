#pragma once
// A Transform's chain (scale, then rotate, then translate, up through its parents) as one matrix.
#include "engine/core/Transform.h"
#include "engine/render/RenderTypes.h"

namespace wg {

Affine2 LocalToWorldMatrix(const Transform& transform);

}  // namespace wg
