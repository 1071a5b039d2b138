#pragma once
// Position, rotation about z and scale of a game object relative to its parent, plus the
// rectangle fields the UI layout reads (ignored by objects that are not UI elements).
#include "engine/core/Math.h"

namespace wg {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    float localRotation = 0;  // degrees, counter-clockwise about z
    Vec3 localScale{1, 1, 1};

    // UI rectangle: where the element sits inside its parent's rectangle. The UI layout turns
    // these into localPosition and `rect` each frame for objects with isRect set.
    bool isRect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // The element's rectangle in its own local space (origin at the pivot), as laid out.
    Rect rect;

    GameObject& GetGameObject() const { return owner_; }
    Transform* Parent() const;

    // World-space values compose the parent chain: scale, then rotate, then translate.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    float WorldRotation() const;
    Vec2 WorldScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Sets anchors, pivot, position and size in one call, for scene builders.
    void SetRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta,
                 Vec2 pivot = {0.5f, 0.5f});
    // Stretches to fill the parent's rectangle, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

private:
    GameObject& owner_;
};

}  // namespace wg
