/*
 * Walks from the transform to its root, multiplying each parent on the left so that child matrices
 * apply first.
 */
#include "engine/render/TransformMatrix.h"

namespace wg {

Affine2 LocalToWorldMatrix(const Transform& transform) {
    Affine2 m;
    for (const Transform* t = &transform; t; t = t->Parent()) {
        m = Affine2::TRS(t->localPosition.XY(), t->localRotation,
                         {t->localScale.x, t->localScale.y}) *
            m;
    }
    return m;
}

}  // namespace wg
