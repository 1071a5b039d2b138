#pragma once
// The keyboard on a desktop, outside the board's letters: Escape closes what stands over the
// screen (the open menu through its close button, else the front popup: a question answered
// "no", a notice closed), Enter or Space presses the screen's main button, and the arrow keys
// press its previous / next buttons (the mode carousel). Keys act through the same buttons and
// handlers as taps, so they sound the same; while something modal is up only Escape acts.
// While Tab has put the keyboard focus on a button (wg::ui::KeyboardFocus), Enter and Space
// press that button instead and never reach this component.
//
// On the game screen the board's own keys (BoardKeyboard) clear the row on Escape when nothing
// stands over it; this component closes menus and popups there first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Button;
}

class DesktopKeys : public wg::Component {
public:
    wg::Ref<wg::ui::Button> mainButton;
    wg::Ref<wg::ui::Button> previous;
    wg::Ref<wg::ui::Button> next;

    // Closes the open menu, or else the front popup; false when neither is up.
    static bool CloseWhatIsOnTop();

protected:
    void OnFrame() override;
};
