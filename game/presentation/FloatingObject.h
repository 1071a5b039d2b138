#pragma once
// Drifts its object on a slow closed path around where it stood at scene start:
// x = origX + floatStrength * cos(0.81 t), y = origY + floatStrength * sin(t), t the game time.
#include "engine/core/Component.h"

class FloatingObject : public wg::Component {
public:
    float floatStrength = 1;
    float origX = 0, origY = 0;

protected:
    void OnStart() override;
    void OnFrame() override;
};
