#pragma once
// Raises OnPress when a pointer goes down on its object.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

class PressHandler : public wg::Component, public wg::ui::PointerDownHandler {
public:
    wg::ui::UiEvent<> OnPress;

    void OnPointerDown(const wg::ui::PointerEventData& data) override;
};
