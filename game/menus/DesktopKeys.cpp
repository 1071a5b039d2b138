#include "game/menus/DesktopKeys.h"

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "game/core/ModalLayer.h"

namespace {

void PressIfUsable(const wg::Ref<wg::ui::Button>& button) {
    if (button && button->IsActiveAndEnabled() && button->IsInteractable())
        button->PressWithFeedback();
}

}  // namespace

void DesktopKeys::OnFrame() {
    for (const wg::KeyEvent& key : wg::Input::Current().KeyEvents()) {
        if (IsModalUp()) continue;
        switch (key.key) {
            case wg::Key::Enter:
            case wg::Key::Space:
                PressIfUsable(mainButton);
                break;
            case wg::Key::Left:
                PressIfUsable(previous);
                break;
            case wg::Key::Right:
                PressIfUsable(next);
                break;
            default:
                break;
        }
    }
}
