#pragma once
// The "NEW!" badge of a newly won item: visible while the creator's blink is off, transparent
// while it is on, one second each, so every badge blinks in step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Label;
}

class FlashText : public wg::Component {
public:
    wg::Ref<wg::ui::Label> text;

protected:
    void OnStart() override;
    void OnFrame() override;
};
