#pragma once
// One day of the daily-reward row: its amount label, its fill dot and the tick inside it. Added
// at run time to each day object, which must hold "Reward/Amount" (a label) and "Dot_Base",
// whose first child carries the fill image and whose grandchild carries the tick image.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg::ui {
class Image;
class Label;
}  // namespace wg::ui

class DaySymbol : public wg::Component {
public:
    wg::Ref<wg::ui::Label> rewardAmount;
    wg::Ref<wg::ui::Image> fill;
    wg::Ref<wg::ui::Image> checkmark;

    void Init(int coinReward);
    void StartAnimation(float delay);

    wg::Sequence AnimateDay(float delay);
    wg::Sequence Fade(wg::Ref<wg::ui::Image> image);
};
