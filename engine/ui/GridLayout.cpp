#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace wg::ui {

void GridLayout::Arrange() {
    const int lanes = std::max(1, count);
    int index = 0;
    for (const auto& child : GetGameObject().Children()) {
        // Inactive children take no number, so later ones close the gap; their old rectangle
        // stays.
        if (!child->ActiveSelf()) continue;
        // With FixedRows and count 2, index 3 gives column 1, row 1; default sizes centre it at
        // (320, -320), negative because y points up from the top-left anchor.
        const int major = index / lanes, minor = index % lanes;
        const int column = constraint == Constraint::FixedRows ? major : minor;
        const int row = constraint == Constraint::FixedRows ? minor : major;
        Transform& t = child->GetTransform();
        t.SetRect({0, 1}, {0, 1},
                  {paddingLeft + column * (cellSize.x + spacing.x) + cellSize.x / 2,
                   -(paddingTop + row * (cellSize.y + spacing.y) + cellSize.y / 2)},
                  cellSize);
        ++index;
    }
    if (!fitContent) return;
    // Rounds up so that a part-filled line counts: 5 children in 2 lanes make 3 lines, 640 long by
    // default.
    const int lines = (index + lanes - 1) / lanes;
    const int columns = constraint == Constraint::FixedRows ? lines : std::min(index, lanes);
    const int rows = constraint == Constraint::FixedRows ? std::min(index, lanes) : lines;
    Transform& own = GetTransform();
    const float width =
        paddingLeft + paddingRight + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    const float height =
        paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    // Only the growing axis follows the content; the other keeps what the scene gave it.
    if (constraint == Constraint::FixedRows) {
        own.sizeDelta.x = width;
    } else {
        own.sizeDelta.y = height;
    }
}

std::pair<int, int> GridLayout::CellsReaching(const Rect& area) const {
    const int lanes = std::max(1, count);
    const Rect& own = GetTransform().rect;
    // Cells run down from the top edge in rows, or right from the left edge in columns; the
    // distances along that axis of the area's two edges from where the cells begin.
    const bool down = constraint == Constraint::FixedColumns;
    const float start = down ? own.y + own.height - paddingTop : own.x + paddingLeft;
    const float nearEdge = down ? start - (area.y + area.height) : area.x - start;
    const float farEdge = down ? start - area.y : area.x + area.width - start;
    const float cell = down ? cellSize.y : cellSize.x;
    const float stride = cell + (down ? spacing.y : spacing.x);
    if (!(stride > 0)) return {0, std::numeric_limits<int>::max()};
    // One line more on each side than the arithmetic asks, against rounding.
    const float first = std::floor((nearEdge - cell) / stride) - 1;
    const float last = std::ceil(farEdge / stride) + 1;
    if (last < 0) return {0, 0};
    const float most = static_cast<float>(std::numeric_limits<int>::max() / lanes - 1);
    const int firstLine = static_cast<int>(std::clamp(first, 0.0f, most));
    const int lastLine = static_cast<int>(std::clamp(last, 0.0f, most));
    return {firstLine * lanes, (lastLine + 1) * lanes};
}

}  // namespace wg::ui
