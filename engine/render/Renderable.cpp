/*
 * Gives submitters their object's local-to-world matrix, computed again on each call.
 */
#include "engine/render/Renderable.h"

#include "engine/render/TransformMatrix.h"

namespace wg {

Affine2 Renderable::LocalToWorld() const {
    return LocalToWorldMatrix(GetTransform());
}

}  // namespace wg
