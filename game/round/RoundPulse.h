#pragma once
// The round's press pulse, for its labels and tiles: scale 1 -> 1.3 -> 1 over 0.3 seconds of game
// time (smoothstep each way), ending at exactly 1. It always starts from 1, unlike the status
// bar's and the reward popups' pulse (ScalePulse), which starts from where the scale stands.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

wg::Sequence ScaleUpDown(wg::Ref<wg::GameObject> target);
