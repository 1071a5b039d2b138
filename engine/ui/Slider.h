#pragma once
// A value in [minValue, maxValue] set by pressing or dragging along the slider's rectangle
// (left to right). fillRect (its right edge) and handleRect (its centre) are children whose
// anchors follow the value; either may be left empty. onValueChanged hears every change, from
// the pointer or from SetValue, with the new value; SetValueWithoutNotify changes it quietly.
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

#include "engine/core/Component.h"

namespace wg::ui {

class Slider final : public Component,
                     public PointerDownHandler,
                     public BeginDragHandler,
                     public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;
    UiEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Where the value lies in the range, 0..1.
    float NormalizedValue() const;

    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void OnCreate() override { UpdateVisuals(); }

private:
    float Clean(float value) const;
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float value_ = 0;
};

}  // namespace wg::ui
