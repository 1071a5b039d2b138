#pragma once
// Pages of glyph pictures: each glyph's coverage, one byte a pixel, packed in shelves. A
// renderer uploads a page as white pixels with that alpha, and uploads it again whenever its
// version changes (a new glyph was added).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace wg {

struct GlyphPage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // coverage, one byte a pixel, rows top to bottom
    uint64_t version = 0;        // counts additions
    uint64_t id = 0;             // unique for the life of the process
};

// Where a packed picture went: page index and its rectangle in pixels (origin top-left).
struct AtlasSlot {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize_(pageSize) {}

    // Copies an alpha mask (one byte per pixel) into a free spot, with a one-pixel clear border
    // so that filtering never bleeds in a neighbour.
    AtlasSlot Add(int width, int height, const uint8_t* alpha, int alphaPitch);

    // Shared, so that a texture made from a page can keep it.
    const std::vector<std::shared_ptr<GlyphPage>>& Pages() const { return pages_; }
    GlyphPage& Page(int index) { return *pages_.at(index); }
    int PageSize() const { return pageSize_; }

private:
    GlyphPage& NewPage();

    int pageSize_;
    std::vector<std::shared_ptr<GlyphPage>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace wg
