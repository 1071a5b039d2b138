/*
 * Keeps a settings button's label matched to a live value and supplies the text and stepping for
 * text size and reduced motion; a tap changes the setting, then runs the frame refresh at once so
 * the new value shows straight away.
 */
#include "game/menus/ComfortRow.h"

#include <iterator>

#include "engine/ui/Label.h"
#include "game/core/PlayerComfort.h"

void ComfortRow::Step() {
    if (step) step();
    OnFrame();
}

void ComfortRow::OnFrame() {
    if (!label || !value) return;
    const std::string shown = title + ": " + value();
    if (label->text != shown) label->SetText(shown);
}

namespace comfort {

std::string TextSizeValue() {
    return std::to_string(PlayerComfort::TextSizePercent()) + "%";
}

void StepTextSize() {
    const int now = PlayerComfort::TextSizePercent();
    const int* sizes = std::begin(PlayerComfort::kTextSizes);
    const int count = static_cast<int>(std::size(PlayerComfort::kTextSizes));
    // Wraps past the last size to the first; a percentage that is not in the table also goes to
    // the first.
    for (int i = 0; i < count; ++i) {
        if (sizes[i] == now) {
            PlayerComfort::SetTextSizePercent(sizes[(i + 1) % count]);
            return;
        }
    }
    PlayerComfort::SetTextSizePercent(sizes[0]);
}

std::string ReducedMotionValue() {
    return PlayerComfort::ReducedMotion() ? "On" : "Off";
}

void StepReducedMotion() {
    PlayerComfort::SetReducedMotion(!PlayerComfort::ReducedMotion());
}

}  // namespace comfort
