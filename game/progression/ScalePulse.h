#pragma once
// The pulse of the status bar's counter and of the reward popups: up from the current
// horizontal scale to targetScale, back down to 1, phaseSeconds each way (scaled time), then
// exactly 1. (The round's labels and tiles have their own pulse, ScaleUpDown in
// game/round/RoundPulse.h, which always starts from 1.)
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg {
class GameObject;
}

wg::Sequence ScalePulse(wg::Ref<wg::GameObject> target, float targetScale, float phaseSeconds);
