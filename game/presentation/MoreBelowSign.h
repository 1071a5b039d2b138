#pragma once
// Shows a sign (an arrow at the bottom of a list's window) while a touch-scrolled list has rows
// beyond the end of its window, and hides it once the end is in view. It sits on an object that
// stays active, so that it can switch the sign on again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/presentation/TouchScroll.h"

class MoreBelowSign : public wg::Component {
public:
    wg::Ref<TouchScroll> list;
    wg::Ref<wg::GameObject> sign;

protected:
    void OnFrame() override;
};
