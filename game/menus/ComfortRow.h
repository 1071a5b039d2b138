#pragma once
// A settings row that shows one comfort setting's value in its button's label ("Text Size:
// 125%", "Reduced Motion: On") and steps it on a tap: the text size through its three sizes, the
// motion setting on and off. The label follows the setting every frame, so a change made
// elsewhere (a cloud merge, the desktop's wish) shows at once.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Label;
}  // namespace wg::ui

class ComfortRow : public wg::Component {
public:
    std::string title;
    std::function<std::string()> value;  // the setting as the label shows it
    std::function<void()> step;          // to the next value
    wg::Ref<wg::ui::Label> label;

    void Step();

protected:
    void OnFrame() override;
};

// The rows of the two comfort settings, for the settings menu.
namespace comfort {
std::string TextSizeValue();
void StepTextSize();
std::string ReducedMotionValue();
void StepReducedMotion();
}  // namespace comfort
