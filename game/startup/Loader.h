#pragma once
// A stepping spinner: its first child turns by a fixed notch every eighth of a second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Loader : public wg::Component {
public:
    static constexpr float frameRate = 0.125f;
    static constexpr float stepDegrees = -40;

    wg::Ref<wg::GameObject> rt;  // the first child, whose rotation steps
    float timer = 0;

protected:
    void OnCreate() override;
    void OnFrame() override;
};
