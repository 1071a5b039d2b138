/*
 * Turns each frame's key events into presses of the screen's own buttons or, for Escape, into
 * closing a menu or popup found through the current MenuController. The button references may be
 * left empty, and their keys then do nothing. Nothing is remembered between frames, and several
 * keys in one frame are handled in the order they come.
 */
#include "game/menus/DesktopKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"

namespace {

void PressIfUsable(const wg::Ref<wg::ui::Button>& button) {
    if (button && button->IsActiveAndEnabled() && button->IsInteractable())
        button->PressWithFeedback();
}

}  // namespace

bool DesktopKeys::CloseWhatIsOnTop() {
    MenuController* menus = wg::Current<MenuController>::Get();
    if (!menus) return false;
    if (wg::ui::CanvasGroup* menu = menus->CurOpenMenu()) {
        // Through the menu's own close button, so that it sounds and acts as a tap would.
        wg::GameObject* close = menu->GetGameObject().Find("Panel/Close");
        wg::ui::Button* button = close ? close->GetComponent<wg::ui::Button>() : nullptr;
        if (button) {
            button->Press();
        } else {
            // Ignored by the controller while a fade runs, yet the result is still true.
            menus->OnCloseMenu(*menu);
        }
        return true;
    }
    if (Popup* popup = menus->FrontPopup()) {
        // A question waits for its answer: Escape answers "no" rather than leave it unanswered.
        const bool asks = popup->btnContainer && popup->btnContainer->ActiveSelf();
        asks ? popup->OnDecision(false) : popup->ClosePopup();
        return true;
    }
    return false;
}

void DesktopKeys::OnFrame() {
    for (const wg::KeyEvent& key : wg::Input::Current().KeyEvents()) {
        if (key.key == wg::Key::Escape) {
            CloseWhatIsOnTop();
            continue;
        }
        // Asked anew for each key, so a press that puts something modal up stops the keys after it
        // in the same frame.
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
