#pragma once
// Lays the active children of a row out side by side, centred, as large as the row's width
// allows up to `maxCell`: six letters get big tiles, eight still fit on a narrow phone. Runs
// each frame before the UI layout, so tiles added or removed take their place at once.
#include <string>

#include "engine/core/Component.h"

class TileRowLayout : public wg::Component {
public:
    float maxCell = 150;
    float spacing = 12;
    // A child of this name is decoration, not a cell.
    std::string decorationName = "Texture";

    void Arrange();

protected:
    void OnFrame() override { Arrange(); }
};
