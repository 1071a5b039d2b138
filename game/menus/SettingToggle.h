#pragma once
// A settings-menu row that turns one of the player's settings on and off: a pill button whose
// text names the setting and its state ("Spoken Mode: On"). A press flips the setting; the text
// follows the setting whoever changed it (a cloud save that brought another value too).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Label;
}

class SettingToggle : public wg::Component {
public:
    std::string title;
    std::function<bool()> read;
    std::function<void(bool)> write;
    wg::Ref<wg::ui::Label> label;

    void Flip();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Show();
    std::uint64_t shownRevision_ = 0;
};
