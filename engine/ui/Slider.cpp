/*
 * Keeps one value within its range and mirrors it into the anchors of the fill and the handle.
 * Presses and drags all go through SetFromPointer, which turns a screen position into a fraction
 * of the slider's width and passes the matching value to SetValue. That cleans and stores it,
 * updates the visuals and then tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiMath.h"

namespace wg::ui {

float Slider::Clean(float value) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would slip through the clamp, so it is replaced first; infinities of either sign also
    // become the lower bound.
    if (!std::isfinite(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float cleaned = Clean(value);
    // Compared after cleaning, so a drag that rounds to the same whole number notifies nobody.
    if (cleaned == value_) return;
    value_ = cleaned;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clean(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

bool Slider::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(GetGameObject());
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (GameObject* fill = fillRect.Get()) {
        Transform& f = fill->GetTransform();
        f.anchorMin.x = 0;
        f.anchorMax.x = t;
    }
    if (GameObject* handle = handleRect.Get()) {
        Transform& h = handle->GetTransform();
        h.anchorMin.x = h.anchorMax.x = t;
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    const Canvas* canvas = Canvas::Of(GetGameObject());
    if (!canvas) return;
    // Pointer positions are y-up screen pixels; the canvas maps to top-left output pixels.
    const Vec2 output{data.position.x, canvas->Output().y - data.position.y};
    const Vec2 local = Inverse(canvas->ElementToScreen(GetGameObject())).Apply(output);
    const Rect& r = GetTransform().rect;
    if (r.width <= 0) return;
    const float t = Clamp01((local.x - r.x) / r.width);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data);
}
void Slider::OnBeginDrag(const PointerEventData& data) {
    SetFromPointer(data);
}
void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

}  // namespace wg::ui
