#pragma once
// The keyboard on a desktop, outside the board's letters: Enter or Space presses the screen's
// main button, and the arrow keys press its previous / next buttons (the mode carousel). Keys
// act through the same buttons and handlers as taps, so they sound the same; while something
// modal is up none of them acts here. While Tab has put the keyboard focus on a button
// (wg::ui::KeyboardFocus), Enter and Space press that button instead and never reach this
// component; Escape, and Enter over a popup, belong to whatever stands in front
// (wg::ui::KeyLayer), and on the game screen Escape with nothing in front clears the row.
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

protected:
    void OnFrame() override;
};
