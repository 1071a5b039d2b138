// Called by keyframe events of scene animations to play the zoom sounds.
#pragma once

#include "engine/core/Component.h"

class AnimationEvents : public wg::Component {
public:
    void PlayZoomIn();
    void PlayZoomOut();
};
