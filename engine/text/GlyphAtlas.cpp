#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace wg {

GlyphPage& GlyphAtlas::NewPage() {
    auto page = std::make_unique<GlyphPage>();
    page->width = pageSize_;
    page->height = pageSize_;
    static uint64_t lastId = 0;
    page->id = ++lastId;
    page->rgba.assign(static_cast<size_t>(pageSize_) * pageSize_ * 4, 0);
    // White everywhere: a glyph is its alpha, tinted by the vertex colour.
    for (size_t i = 0; i < page->rgba.size(); i += 4)
        page->rgba[i] = page->rgba[i + 1] = page->rgba[i + 2] = 255;
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    return *pages_.back();
}

AtlasSlot GlyphAtlas::Add(int width, int height, const uint8_t* alpha, int alphaPitch) {
    constexpr int kBorder = 1;
    width = std::clamp(width, 0, pageSize_ - 2 * kBorder);
    height = std::clamp(height, 0, pageSize_ - 2 * kBorder);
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
        uint8_t* row =
            page.rgba.data() + (static_cast<size_t>(slot.y + y) * pageSize_ + slot.x) * 4;
        for (int x = 0; x < width; ++x)
            row[x * 4 + 3] = alpha[y * alphaPitch + x];
    }
    shelfX_ += cellW;
    shelfHeight_ = std::max(shelfHeight_, cellH);
    ++page.version;
    return slot;
}

}  // namespace wg
