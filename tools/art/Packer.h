#pragma once
// Places rectangles on one page: shelves filled left to right, tallest first. Cells of equal
// height share a shelf, so shapes drawn on one canvas size (the clouds, the mountains) end up on
// the same rows of the page and one texture rectangle spans all of them vertically.
#include <optional>
#include <vector>

namespace art {

struct Cell {
    int width = 0, height = 0;
    int x = 0, y = 0;  // set by Pack, top left on the page
};

struct PageSize {
    int width = 0, height = 0;
};

// Packs `cells` (positions written into them) with `padding` pixels of clear space around each,
// on the page of least area whose width is a power of two (the height is what the shelves use);
// nothing when even `maxSize` is too small.
// With `singleRow`, the page is only as wide as one shelf holding every cell.
std::optional<PageSize> Pack(std::vector<Cell*>& cells, int padding, int maxSize,
                             bool singleRow = false);

}  // namespace art
