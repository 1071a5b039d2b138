#pragma once
// One entry of the end panel's list: a word and its points, or a line of the list's own (the
// missed words' heading, the fold of rarer words). A tap on it, or Enter while it has the
// keyboard focus, runs `onTap` when one is set (the line is a Button; see RoundTemplates).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace wg::ui {
class Image;
class Label;
}  // namespace wg::ui

class WinWord : public wg::Component {
public:
    wg::Ref<wg::ui::Label> word;
    wg::Ref<wg::ui::Label> score;
    wg::Ref<wg::ui::Image> pill;

    // A found word with its points.
    void Initialize(const std::string& txt, int32_t points);
    // Any line: `left` and `right` as given (markup allowed), the pill tinted `pillAlpha`.
    void Show(const std::string& left, const std::string& right, float pillAlpha);

    // May be replaced by the tap it runs (the fold of rarer words turns into a heading).
    wg::ui::UiHandler<> onTap;

    void OnTap();
};
