#pragma once
// What the event system tells UI components about pointers (the mouse and each touch).
//
// Positions are screen pixels with the origin at the BOTTOM left and y up, so that moving a
// finger up the screen gives a positive y delta (scroll code relies on it). The platform's
// window pixels (top-left origin) are converted on the way in.
//
// Which object hears what: the pointer is tested against every graphic with raycastTarget set,
// topmost first. Enter / exit go to the hit object and each of its ancestors as the pointer
// comes onto or leaves them. Down, up and click go to the nearest object from the hit upward that
// has a handler of that kind (every handler component on that object hears it). A click is an up
// over the same click handler that took the down, with no drag in between that went elsewhere.
// Dragging begins once the pointer has moved `dragThreshold` pixels from where it went down; the
// nearest drag handler from the hit upward gets begin-drag, then drag for each move, then
// end-drag at the release. A wheel turn goes to the nearest scroll handler from the object under
// the pointer upward, whether or not a button is held.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include "engine/core/GameObject.h"

namespace wg::ui {

struct PointerEventData {
    int pointerId = 0;   // 0 for the mouse, 1 and up for touches
    Vec2 position;       // now
    Vec2 delta;          // since the previous event of this pointer
    Vec2 pressPosition;  // where it went down
    bool dragging = false;
    Vec2 scrollDelta;     // wheel notches of a scroll notification (see WheelEvent), else zero
    Ref<GameObject> hit;  // the object under the pointer (may be empty)
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace wg::ui
