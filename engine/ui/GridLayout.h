#pragma once
// Places the active children of its object in a grid of fixed-size cells, before they are laid
// out. With a fixed number of rows (two by default) the grid grows sideways, filling each column
// top to bottom; with a fixed number of columns it grows downward, filling each row left to
// right. Children are anchored at the top left of the padded area. With fitContent the object's
// own sizeDelta grows along the free axis to hold every cell (so a scroll list can measure it);
// the object's anchors should then not stretch along that axis.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace wg::ui {

class GridLayout final : public Component {
public:
    using KindClass = GridLayout;
    static inline const ComponentKindBit kKind = NewComponentKind();
    GridLayout() { AddKind(kKind); }

    enum class Constraint { FixedRows, FixedColumns };

    Constraint constraint = Constraint::FixedRows;
    int count = 2;  // rows or columns
    Vec2 cellSize{200, 200};
    Vec2 spacing{20, 20};
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    bool fitContent = true;
    // For long scrolling lists under a RectMask: a cell wholly outside the clip gets its own
    // rectangle and nothing more (its children are not laid out, drawn or hit). Set it only when
    // every cell draws inside its own rectangle.
    bool skipCellsOutsideClip = false;

    // Sets the children's rect fields and, with fitContent, this object's size.
    void Arrange();

    // The cells, counted among the active children as Arrange places them, that may reach into
    // `area` (in this object's rect space, y up): [first, last). A cell outside it lies wholly
    // outside `area`; one inside may still miss it.
    std::pair<int, int> CellsReaching(const Rect& area) const;
};

}  // namespace wg::ui
