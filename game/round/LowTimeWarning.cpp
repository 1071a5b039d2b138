#include "game/round/LowTimeWarning.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Motion.h"
#include "game/presentation/Palette.h"

void LowTimeWarning::OnStart() {
    if (pill) pillColor_ = pill->color;
    if (icon) clockIcon_ = icon->sprite;
}

void LowTimeWarning::Show(bool low, float remaining) {
    if (low != showing_) {
        showing_ = low;
        if (pill) pill->color = low ? palette::kLowTimePill : pillColor_;
        if (icon) icon->sprite = low ? warningIcon : clockIcon_;
    }
    // A beat at each whole second: up quickly as the second turns, back over a quarter second.
    float scale = 1;
    if (low && !wg::Motion::Reduced()) {
        const float intoSecond = std::ceil(remaining) - remaining;  // 0 as a second turns
        scale = 1 + 0.1f * std::max(0.0f, 1 - intoSecond * 4);
    }
    GetTransform().localScale = {scale, scale, 1};
}
