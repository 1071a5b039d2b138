#include "Packer.h"

#include <algorithm>

namespace art {
namespace {

// Shelf packing at a fixed page width; returns the height used, or 0 when a cell is too wide.
int PackAtWidth(const std::vector<Cell*>& sorted, int padding, int pageWidth) {
    int x = padding, y = padding, shelfHeight = 0;
    for (Cell* cell : sorted) {
        if (cell->width + 2 * padding > pageWidth)
            return 0;
        if (x + cell->width + padding > pageWidth) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        cell->x = x;
        cell->y = y;
        x += cell->width + padding;
        shelfHeight = std::max(shelfHeight, cell->height);
    }
    return y + shelfHeight + padding;
}

}  // namespace

std::optional<PageSize> Pack(std::vector<Cell*>& cells, int padding, int maxSize, bool singleRow) {
    std::vector<Cell*> sorted = cells;
    // Stable: cells of equal height keep their source order along a shelf.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Cell* a, const Cell* b) { return a->height > b->height; });
    std::optional<PageSize> best;
    for (int width = 64; width <= maxSize; width *= 2) {
        int used = PackAtWidth(sorted, padding, width);
        if (used == 0 || used > maxSize)
            continue;
        if (singleRow && sorted.size() > 1 && sorted.back()->y != sorted.front()->y)
            continue;
        PageSize size{width, used};
        if (!best || int64_t{size.width} * size.height < int64_t{best->width} * best->height ||
            (int64_t{size.width} * size.height == int64_t{best->width} * best->height &&
             size.width < best->width)) {
            best = size;
        }
    }
    if (best)
        PackAtWidth(sorted, padding, best->width);
    return best;
}

}  // namespace art
