#pragma once
// One horizontally scrolling page of the creator's item buttons, in a two-row grid: once its
// buttons are in, it sizes itself to its columns and hands itself to its touch scroll.
#include "engine/core/Component.h"

class EquipmentPage : public wg::Component {
public:
    void Init();
    // Columns for `children` buttons in two rows.
    static int Columns(int children) { return children / 2 + children % 2; }

private:
    void ResizeToChildCount();
};
