/*
 * Pointer handlers only record the held and hovered state and pass the event on, while the
 * interactable test guards the click alone. OnFrame later turns that state into a colour on the
 * target graphic, so a look changes on the next frame rather than inside the event.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace wg::ui {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::IsInteractable(GetGameObject());
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetGameObject().GetComponent<Graphic>();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::PressWithFeedback() {
    if (!IsInteractable()) return;
    // Set before Press() so the deadline is already in place when the onClick listeners run.
    // Unscaled time lets the tint end while game time is stopped.
    keyPressUntil_ = Time::UnscaledTime() + kKeyPressSeconds;
    Press();
}

void Button::OnPointerEnter(const PointerEventData& data) {
    hovered_ = true;
    onPointerEnter.Invoke(data);
}

void Button::OnPointerExit(const PointerEventData& data) {
    hovered_ = false;
    onPointerExit.Invoke(data);
}

void Button::OnPointerDown(const PointerEventData& data) {
    pressed_ = true;
    onPointerDown.Invoke(data);
}

void Button::OnPointerUp(const PointerEventData& data) {
    pressed_ = false;
    onPointerUp.Invoke(data);
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnFrame() {
    // The tint multiplies the colour the scene gave the graphic; remember that colour while
    // tinted so that turning interactable back on restores it exactly.
    Graphic* target = Target();
    if (!target) return;
    const bool interactableNow = IsInteractable();
    const bool looksPressed = pressed_ || Time::UnscaledTime() < keyPressUntil_;
    const Color* tint =
        !interactableNow ? &disabledColor : (looksPressed ? &pressedColor : nullptr);
    // Saved only on the first tinted frame. Each tint is then computed from this colour, so
    // holding the button does not darken it further frame by frame.
    if (tint && !tinted_) untinted_ = target->color;
    if (tint) {
        target->color = untinted_ * *tint;
    } else if (tinted_) {
        target->color = untinted_;
    }
    tinted_ = tint != nullptr;
}

}  // namespace wg::ui
