#pragma once
// Press feedback for a button: while a pointer is over the object (on a touch screen, while it
// is held) its first child is scaled to upScale (scaleUp) or downScale, and back to startScale
// when the pointer leaves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

class ScaleOnEvent : public wg::Component,
                     public wg::ui::PointerEnterHandler,
                     public wg::ui::PointerExitHandler {
public:
    bool scaleUp = false;
    wg::Ref<wg::GameObject> rt;  // the first child, taken at scene start
    wg::Vec3 startScale, upScale, downScale;
    float increaseAmount = 1.1f;
    float decreaseAmount = 0.9f;

    void OnPointerEnter(const wg::ui::PointerEventData& data) override;
    void OnPointerExit(const wg::ui::PointerEventData& data) override;

protected:
    void OnStart() override;
};
