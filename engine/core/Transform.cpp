/*
 * Converts between an object's local space and the world by walking up the parent chain on each
 * call. Nothing is cached, so a change to a parent shows in the next query. The rectangle setters
 * only store fields and leave localPosition alone.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace wg {

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// Goes from local to parent space, then lets the parent carry on. With scale 2, rotation 90 and
// position (5, 0), point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec2 Transform::TransformPoint(Vec2 p) const {
    const float radians = localRotation * kDegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 scaled{p.x * localScale.x, p.y * localScale.y};
    const Vec2 local{scaled.x * c - scaled.y * s + localPosition.x,
                     scaled.x * s + scaled.y * c + localPosition.y};
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order, so the outermost parent comes first. In the same example
// (5, 2) becomes (0, 2), then (2, 0), then (1, 0).
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Transform* parent = Parent();
    const Vec2 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vec2 d = inParent - localPosition.XY();
    const float radians = -localRotation * kDegToRad;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 unrotated{d.x * c - d.y * s, d.x * s + d.y * c};
    // A zero scale flattens the axis and has no inverse; 0 avoids the division.
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0,
            localScale.y != 0 ? unrotated.y / localScale.y : 0};
}

Vec3 Transform::WorldPosition() const {
    const Transform* parent = Parent();
    if (!parent) return localPosition;
    const Vec2 xy = parent->TransformPoint(localPosition.XY());
    // Depth simply adds up along the chain, untouched by scale or rotation.
    return {xy.x, xy.y, parent->WorldPosition().z + localPosition.z};
}

void Transform::SetWorldPosition(Vec3 world) {
    const Transform* parent = Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    const Vec2 xy = parent->InverseTransformPoint(world.XY());
    localPosition = {xy.x, xy.y, world.z - parent->WorldPosition().z};
}

float Transform::WorldRotation() const {
    const Transform* parent = Parent();
    // Angles are summed without wrapping: 300 under 100 gives 400.
    return localRotation + (parent ? parent->WorldRotation() : 0.0f);
}

Vec2 Transform::WorldScale() const {
    const Transform* parent = Parent();
    const Vec2 up = parent ? parent->WorldScale() : Vec2{1, 1};
    return {up.x * localScale.x, up.y * localScale.y};
}

void Transform::SetRect(Vec2 min, Vec2 max, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    isRect = true;
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

void Transform::Stretch(float left, float bottom, float right, float top) {
    // Left 10 and right 30 give an x position of -10 and a width delta of -40.
    SetRect({0, 0}, {1, 1}, {(left - right) / 2, (bottom - top) / 2},
            {-(left + right), -(bottom + top)});
}

}  // namespace wg
