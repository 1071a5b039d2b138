#pragma once
// One entry of the end panel's list of found words: the word and its points.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Label;
}  // namespace wg::ui

class WinWord : public wg::Component {
public:
    wg::Ref<wg::ui::Label> word;
    wg::Ref<wg::ui::Label> score;

    void Initialize(const std::string& txt, int32_t points);
};
