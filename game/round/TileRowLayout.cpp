/*
 * Sizes and places a row's cells in two passes: the first counts the children that qualify, which
 * fixes one square size for them, and the second sets their rects from left to right.
 */
#include "game/round/TileRowLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

void TileRowLayout::Arrange() {
    wg::GameObject& row = GetGameObject();
    const auto isCell = [this](const wg::GameObject& child) {
        return child.ActiveSelf() && child.Name() != decorationName;
    };
    int active = 0;
    for (const auto& child : row.Children())
        active += isCell(*child) ? 1 : 0;
    // The width left for cells is divided by this count, so an empty row must leave here.
    if (active == 0) return;
    const float width = row.GetTransform().sizeDelta.x;
    const float height = row.GetTransform().sizeDelta.y;
    const float cell =
        std::min({maxCell, height, (width - spacing * static_cast<float>(active - 1)) / active});
    const float total =
        cell * static_cast<float>(active) + spacing * static_cast<float>(active - 1);
    // Centre of the first cell, measured from the row's middle. Eight cells in a row 884 wide and
    // at least 100 high get (884 - 84) / 8 = 100 each, so the centres start at -392 and step by
    // 112.
    float x = -total / 2 + cell / 2;
    for (const auto& child : row.Children()) {
        if (!isCell(*child)) continue;
        wg::Transform& t = child->GetTransform();
        t.isRect = true;
        t.anchorMin = t.anchorMax = {0.5f, 0.5f};
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = {x, 0};
        t.sizeDelta = {cell, cell};
        // A tap anywhere in the tile's cell, the gaps beside it included, takes the tile, and
        // a finger's height however small eight letters make it.
        if (auto* image = child->GetComponentInChildren<wg::ui::Image>())
            image->hitMinimum = {cell + spacing, std::max(cell, wg::ui::kMinimumHitSize)};
        x += cell + spacing;
    }
}
