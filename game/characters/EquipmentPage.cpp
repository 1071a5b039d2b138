/*
 * Sets the page's width from its number of buttons and then starts its scrolling, so it must run
 * after the buttons were added.
 */
#include "game/characters/EquipmentPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "game/presentation/TouchScroll.h"

void EquipmentPage::Init() {
    ResizeToChildCount();
    if (auto* scroll = GetGameObject().GetComponent<TouchScroll>()) scroll->Initialize(false);
}

void EquipmentPage::ResizeToChildCount() {
    auto* grid = GetGameObject().GetComponent<wg::ui::GridLayout>();
    if (!grid) return;
    // An odd button needs a column of its own: 5 buttons give 2 + 1 = 3 columns.
    const int columns = Columns(static_cast<int>(GetGameObject().ChildCount()));
    wg::Transform& t = GetTransform();
    t.sizeDelta = {(grid->cellSize.x + grid->spacing.x) * static_cast<float>(columns),
                   t.sizeDelta.y};
}
