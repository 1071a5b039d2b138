/*
 * Turns a child's anchors, size delta and pivot into a position in its parent and a rectangle
 * around its own pivot. LayoutRect reads the parent's rectangle, so a parent has to be laid out
 * before its children.
 */
#include "engine/ui/RectLayout.h"

#include "engine/core/Transform.h"

namespace wg::ui {

Vec2 RectSize(const Transform& t, Vec2 parentSize) {
    return {(t.anchorMax.x - t.anchorMin.x) * parentSize.x + t.sizeDelta.x,
            (t.anchorMax.y - t.anchorMin.y) * parentSize.y + t.sizeDelta.y};
}

void LayoutRect(Transform& t, const Rect& parent) {
    const Vec2 size = RectSize(t, {parent.width, parent.height});
    const Vec2 anchorLow{parent.x + t.anchorMin.x * parent.width,
                         parent.y + t.anchorMin.y * parent.height};
    const Vec2 anchorHigh{parent.x + t.anchorMax.x * parent.width,
                          parent.y + t.anchorMax.y * parent.height};
    // The pivot of the anchor region, so that stretched children keep their pivot meaning.
    const Vec2 reference{anchorLow.x + (anchorHigh.x - anchorLow.x) * t.pivot.x,
                         anchorLow.y + (anchorHigh.y - anchorLow.y) * t.pivot.y};
    t.localPosition.x = reference.x + t.anchoredPosition.x;
    t.localPosition.y = reference.y + t.anchoredPosition.y;
    // The origin is minus pivot times size: a 200 x 100 child with pivot (0.5, 0) gets x -100 and
    // y 0.
    t.rect = Rect{-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

}  // namespace wg::ui
