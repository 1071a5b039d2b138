/*
 * Packs glyph masks left to right into rows, called shelves, on square pages. Add fills only the
 * last page, starting a new shelf when the row is full and a new page when the height runs out.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace wg {

GlyphPage& GlyphAtlas::NewPage() {
    auto page = std::make_shared<GlyphPage>();
    page->width = pageSize_;
    page->height = pageSize_;
    // Shared by all atlases, so pages of different fonts get different ids too.
    static uint64_t lastId = 0;
    page->id = ++lastId;
    page->alpha.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    return *pages_.back();
}

AtlasSlot GlyphAtlas::Add(int width, int height, const uint8_t* alpha, int alphaPitch) {
    constexpr int kBorder = 1;
    width = std::clamp(width, 0, pageSize_ - 2 * kBorder);
    height = std::clamp(height, 0, pageSize_ - 2 * kBorder);
    // The first 30 by 40 picture takes a 32 by 42 cell with its slot at (1, 1); the next slot
    // starts at x 33.
    const int cellW = width + 2 * kBorder, cellH = height + 2 * kBorder;
    if (pages_.empty()) NewPage();
    if (shelfX_ + cellW > pageSize_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + cellH > pageSize_) NewPage();
    GlyphPage& page = *pages_.back();
    AtlasSlot slot{static_cast<int>(pages_.size()) - 1, shelfX_ + kBorder, shelfY_ + kBorder, width,
                   height};
    for (int y = 0; y < height; ++y) {
        std::copy_n(alpha + y * alphaPitch, width,
                    page.alpha.data() + static_cast<size_t>(slot.y + y) * pageSize_ + slot.x);
    }
    shelfX_ += cellW;
    shelfHeight_ = std::max(shelfHeight_, cellH);
    ++page.version;
    return slot;
}

}  // namespace wg
