/*
 * Passes each pointer-down on to the OnPress listeners, without the event's data.
 */
#include "game/presentation/PressHandler.h"

void PressHandler::OnPointerDown(const wg::ui::PointerEventData&) {
    OnPress.Invoke();
}
