#include "game/presentation/TouchScroll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"

float TouchScroll::Position() const {
    return rt ? (isVert ? rt->anchoredPosition.y : rt->anchoredPosition.x) : 0;
}

void TouchScroll::SetPosition(float value) {
    if (!rt) return;
    (isVert ? rt->anchoredPosition.y : rt->anchoredPosition.x) = value;
}

float TouchScroll::MeasureLength() const {
    return rt ? (isVert ? rt->rect.height : rt->rect.width) : 0;
}

float TouchScroll::MeasureWindowLength() const {
    const wg::GameObject* parent = GetGameObject().Parent();
    if (!windowIsParent || !parent) return 0;
    const wg::Rect& window = parent->GetTransform().rect;
    return isVert ? window.height : window.width;
}

// Without a window, the list counts as seen through the screen less one padding: 1632 of 1920
// units.
float TouchScroll::VisibleLength() const {
    return windowIsParent ? windowLength : 0.85f * screenLength;
}

// Lies one padding beyond the last resting position. Vertically, with a screen of 1920, a padding
// of 288 and content 3000 long, it is 1656 and the list rests at 1368. Horizontal lists move
// towards negative values, so the signs are reversed.
void TouchScroll::ComputeEndBoundary() {
    endBoundary = isVert ? padding + length - VisibleLength() : VisibleLength() - length - padding;
}

bool TouchScroll::ScrollableTest() const {
    // In a window of its own: when the resting range is more than a point.
    if (windowIsParent)
        return isVert ? endBoundary - padding > startPos : endBoundary + padding < startPos;
    return length + std::fabs(startPos) + 1.5f * padding > screenLength;
}

// Can only switch scrolling on; Initialize and the tests in OnFrame are what switch it off.
void TouchScroll::CheckIfScrollable() {
    if (ScrollableTest()) isScrollable = true;
}

bool TouchScroll::InsideDragLimits(float p) const {
    return isVert ? (startBoundary < p && p < endBoundary) : (endBoundary < p && p < startBoundary);
}

// A repeat call puts the content back at its first position and has it measured again. The
// boundaries at the start keep the values of the first call, so the direction must stay the same.
void TouchScroll::Initialize(bool isVertical) {
    isVert = isVertical;
    rt = &GetTransform();
    if (!isInitialized) {
        const wg::ui::CanvasScaler* scaler = canvas.Get();
        if (!scaler) {
            wg::Log::Warning("TouchScroll has no canvas scaler; assuming 1080 x 1920: " +
                             GetGameObject().Path());
        }
        const wg::Vec2 reference = scaler ? scaler->referenceResolution : wg::Vec2{1080, 1920};
        screenLength = isVert ? reference.y : reference.x;
        padding = 0.15f * screenLength;
        startPos = Position();
        startBoundary = isVert ? startPos - padding : startPos + padding;
    } else {
        SetPosition(startPos);
    }
    firstUpdate = true;
    isScrollable = false;
    isInitialized = true;
}

void TouchScroll::OnFrame() {
    if (!isInitialized) return;
    // Measuring waits for this frame instead of happening in Initialize; endBoundary has no valid
    // value for the content before it.
    if (firstUpdate) {
        length = MeasureLength();
        windowLength = MeasureWindowLength();
        ComputeEndBoundary();
        firstUpdate = false;
        isScrollable = ScrollableTest();
        return;
    }
    if (const float window = MeasureWindowLength(); window != windowLength) {
        // The window changed size (the screen did): the same content, a new resting range. A
        // first measure taken before anything was laid out is no position to spring back from.
        const bool wasLaidOut = windowLength > 0 && length > 0;
        windowLength = window;
        ComputeEndBoundary();
        isScrollable = ScrollableTest();
        if (wasLaidOut) CheckForSnapback();
    }
    ReadArrowKeys();
    const float measured = MeasureLength();
    if (measured == length) return;
    const float d = length - measured;
    length = measured;
    ComputeEndBoundary();
    isScrollable = ScrollableTest();
    if (d > 0) {
        // The content shrank: follow its end back, unless that would pass the start limit.
        const float target = isVert ? Position() - d : Position() + d;
        if (isVert ? target > startBoundary : target < startBoundary)
            StartSequence(SnapBackTo(target));
    }
}

void TouchScroll::OnBeginDrag(const wg::ui::PointerEventData& data) {
    if (!isScrollable) return;
    isDragging = true;
    prevPos = data.position;
}

void TouchScroll::OnDrag(const wg::ui::PointerEventData& data) {
    if (!isScrollable) return;
    const wg::Vec2 delta = data.position - prevPos;
    // Cleared first, so that a dropped move also leaves no speed for ReleaseDrag to glide on.
    dragVelocity = {0, 0};
    const float p = Position() + (isVert ? delta.y : delta.x);
    // A move that would leave the limits is dropped whole, not clamped.
    if (InsideDragLimits(p)) dragVelocity = isVert ? wg::Vec2{0, delta.y} : wg::Vec2{delta.x, 0};
    SetPosition(Position() + (isVert ? dragVelocity.y : dragVelocity.x));
    // Updated even after a dropped move, so that the next delta covers only the newest movement
    // and the list does not jump.
    prevPos = data.position;
}

void TouchScroll::OnEndDrag(const wg::ui::PointerEventData&) {
    if (!isScrollable) return;
    isDragging = false;
    StartSequence(ReleaseDrag());
}

void TouchScroll::OnScroll(const wg::ui::PointerEventData& data) {
    if (!isScrollable || isDragging) return;
    // Turning the wheel towards the user reveals what lies further on: down a vertical list,
    // right along a horizontal one (a plain wheel has only the one axis).
    StepByNotches(data.scrollDelta.y != 0 ? data.scrollDelta.y : -data.scrollDelta.x);
}

// Negative notches go further into the list: a vertical position grows and a horizontal one falls.
// A step may end in the padding, from where CheckForSnapback brings it back.
void TouchScroll::StepByNotches(float notches) {
    const float step = notches * kWheelStepShare * screenLength;
    const float p = Position() + (isVert ? -step : step);
    if (!InsideDragLimits(p)) return;
    SetPosition(p);
    CheckForSnapback();
}

void TouchScroll::ReadArrowKeys() {
    if (!arrowKeys || !isVert || !isScrollable || isDragging) return;
    if (keysBlocked && keysBlocked()) return;
    // Two notches a press: a row and a half, about what a reader expects of an arrow key.
    constexpr float kNotchesPerPress = 2;
    // Goes through the key events rather than a held state, so several presses within one frame
    // each count.
    for (const wg::KeyEvent& key : wg::Input::Current().KeyEvents()) {
        if (key.key == wg::Key::Down) StepByNotches(-kNotchesPerPress);
        if (key.key == wg::Key::Up) StepByNotches(kNotchesPerPress);
    }
}

bool TouchScroll::HasMoreAfter() const {
    if (!isInitialized || firstUpdate || !isScrollable) return false;
    constexpr float kSlack = 1;  // canvas units: rounding at the end of the range
    return isVert ? Position() < endBoundary - padding - kSlack
                  : Position() > endBoundary + padding + kSlack;
}

// The resting range runs from startPos to one padding short of endBoundary; a position inside it
// starts no sequence.
void TouchScroll::CheckForSnapback() {
    const float p = Position();
    if (isVert) {
        if (p < startPos) {
            StartSequence(SnapBackTo(startPos));
        } else if (p > endBoundary - padding) {
            StartSequence(SnapBackTo(endBoundary - padding));
        }
    } else {
        if (p > startPos) {
            StartSequence(SnapBackTo(startPos));
        } else if (p < endBoundary + padding) {
            StartSequence(SnapBackTo(endBoundary + padding));
        }
    }
}

wg::Sequence TouchScroll::ReleaseDrag() {
    const float v = isVert ? dragVelocity.y : dragVelocity.x;
    // The glide slows from the release's last step to rest; it stops at a limit.
    auto glide = wg::Tween(
        kGlideSeconds,
        [this, v](float t) {
            const float step = wg::Smoothstep(v, 0, t);
            if (!InsideDragLimits(Position() + step)) return false;
            SetPosition(Position() + step);
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
    co_await glide;
    CheckForSnapback();
}

wg::Sequence TouchScroll::SnapBackTo(float target) {
    const float from = Position();
    // A new drag takes the content over from the spring.
    return wg::Tween(
        kSnapBackSeconds,
        [this, from, target](float t) {
            if (isDragging) return false;
            SetPosition(wg::Smoothstep(from, target, t));
            return true;
        },
        wg::TweenEnd::FrameAfterLast);
}
