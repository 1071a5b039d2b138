#pragma once
// Makes a UI panel draggable along one axis. It sits on the moving content: the content follows
// the finger within limits that allow a little overscroll at either end, glides on briefly after
// release, and springs back into its resting range. Dragging is allowed only once the content is
// long enough to need it. Positions and lengths are canvas units along the scroll axis.
//
// Vertical content moves up (its anchored y grows) to reveal what lies further down; horizontal
// content moves left (its anchored x falls) to reveal what lies further right.
//
// A mouse wheel scrolls it too, a step per notch, within the same limits as a drag; a step into
// the overscroll zone springs back the same way a released drag does. With `arrowKeys` set, the
// Up and Down keys step a vertical list two notches at a time, unless `keysBlocked` says
// something stands in front of it.
//
// Pointers reach it through what they hit on the content: give the content a graphic of its
// own (a clear Image) so that a drag in the gaps between its children scrolls it too.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEvents.h"

class TouchScroll : public wg::Component,
                    public wg::ui::BeginDragHandler,
                    public wg::ui::DragHandler,
                    public wg::ui::EndDragHandler,
                    public wg::ui::ScrollHandler {
public:
    wg::Ref<wg::ui::CanvasScaler> canvas;
    wg::Transform* rt = nullptr;  // the content's own transform (this object's)
    bool isInitialized = false;
    bool isVert = false;
    bool firstUpdate = true;
    bool isScrollable = false;
    bool isDragging = false;
    float padding = 0;
    float startPos = 0;
    float length = 0;
    float screenLength = 0;
    float startBoundary = 0;
    float endBoundary = 0;
    wg::Vec2 prevPos;
    wg::Vec2 dragVelocity;
    // Set when the content's parent is the window it shows through (a masked well smaller than
    // the screen), the content anchored and pivoted at its start edge: the resting range then
    // ends where the content's far end meets the window's, so every row can be brought into
    // view, and scrolling is allowed once the content is longer than what the window shows.
    // Unset, the window is taken to be 0.85 of the screen length.
    bool windowIsParent = false;
    float windowLength = 0;  // measured with `length` when windowIsParent
    bool arrowKeys = false;
    std::function<bool()> keysBlocked;

    // Called by the owner after filling the content; again at any time to return to the start.
    void Initialize(bool isVertical);

    void OnBeginDrag(const wg::ui::PointerEventData& data) override;
    void OnDrag(const wg::ui::PointerEventData& data) override;
    void OnEndDrag(const wg::ui::PointerEventData& data) override;
    void OnScroll(const wg::ui::PointerEventData& data) override;

    // Canvas units one wheel notch moves the content, as a share of the screen length.
    static constexpr float kWheelStepShare = 0.06f;
    // Game seconds the glide after a release and the spring back into range take.
    static constexpr double kGlideSeconds = 0.4;
    static constexpr double kSnapBackSeconds = 0.3;

    wg::Sequence ReleaseDrag();
    wg::Sequence SnapBackTo(float target);
    // Springs back when the content lies outside its resting range.
    void CheckForSnapback();
    // Sets isScrollable when the content is long enough (never clears it).
    void CheckIfScrollable();

    float Position() const;
    // Whether content lies beyond the end of the visible range (a sign "more below" may show).
    bool HasMoreAfter() const;

protected:
    void OnFrame() override;

private:
    float MeasureLength() const;
    float MeasureWindowLength() const;
    float VisibleLength() const;
    void SetPosition(float value);
    // Moves the content as `notches` of the wheel would (negative: further on).
    void StepByNotches(float notches);
    void ReadArrowKeys();
    void ComputeEndBoundary();
    bool ScrollableTest() const;
    bool InsideDragLimits(float p) const;
};
