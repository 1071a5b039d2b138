#pragma once
// A pressable element. Put it on an object with a Graphic (usually an Image) that pointers can
// hit. It clicks when a pointer goes down and comes up over it without dragging elsewhere, if it
// is interactable and every CanvasGroup above it is too. Listeners of onPointerEnter / Exit /
// Down / Up hear those moments whether or not it is interactable; onClick only when it is.
//
// While it is not interactable, its target graphic (the Graphic on its object, by default) is
// tinted with disabledColor; while it is held, with pressedColor.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace wg::ui {

class Button final : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on this object
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.75f};
    // Whether Tab may bring keyboard focus here; off for buttons the keyboard works otherwise
    // (the round's letter tiles, which typing presses).
    bool keyboardFocusable = true;
    // What the spoken mode calls it when its own text would not say (an icon); see ControlName.
    std::string spokenName;

    UiEvent<> onClick;
    UiEvent<const PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp;

    // interactable, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }
    // Clicks as if tapped (when interactable); for keyboard shortcuts and scripted use.
    void Press();
    // Press() with the look of a tap: the pressed tint shows for kKeyPressSeconds of real time.
    void PressWithFeedback();
    static constexpr double kKeyPressSeconds = 0.1;

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnFrame() override;

private:
    Graphic* Target() const;
    bool pressed_ = false;
    bool hovered_ = false;
    bool tinted_ = false;
    double keyPressUntil_ = -1;  // unscaled time
    Color untinted_;
};

}  // namespace wg::ui
