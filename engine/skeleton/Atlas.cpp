/*
 * Turns an atlas's JSON region table into a page and its named regions, and answers lookups by
 * name. ParseAtlas builds one page, checks the rectangles against it, has the region derive its
 * texture coordinates and hands it to the atlas. Regions share ownership of their page, so a
 * region taken from the atlas stays usable after the atlas is gone. The first problem found ends
 * the parse with a message in `error` and no atlas, so a caller never sees a partly filled one.
 */
#include "engine/skeleton/Atlas.h"

#include <nlohmann/json.hpp>

namespace wg {

// Needs the page, position and packed size set first; without a usable page the old coordinates
// stay. On a 256x128 page, a 32x16 region at (64, 32) gets u 0.25, v 0.25, u2 0.375, v2 0.375;
// rotated, it gets u2 0.3125 and v2 0.5.
void AtlasRegion::UpdateTextureCoordinates() {
    if (!page || page->width <= 0 || page->height <= 0) return;
    const float w = static_cast<float>(page->width), h = static_cast<float>(page->height);
    // A rotated region occupies its packed size turned on its side.
    const int spanX = rotated ? packedHeight : packedWidth;
    const int spanY = rotated ? packedWidth : packedHeight;
    u = x / w;
    v = y / h;
    u2 = (x + spanX) / w;
    v2 = (y + spanY) / h;
}

// The index is taken before the push, so it is the slot the region is about to fill. emplace
// ignores a name that is already there: a duplicate still appears in Regions(), but FindRegion
// keeps returning the first.
void TextureAtlas::AddRegion(std::shared_ptr<AtlasRegion> region) {
    byName_.emplace(region->name, regions_.size());
    regions_.push_back(std::move(region));
}

std::shared_ptr<AtlasRegion> TextureAtlas::FindRegion(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : regions_[it->second];
}

bool AtlasRegion::HasLayers() const {
    for (const auto& layer : layers)
        if (layer.present) return true;
    return false;
}

namespace {

constexpr const char* kLayerNames[AtlasRegion::kLayerCount] = {"fill", "secondary", "outline",
                                                               "asis"};

// Compares against page size minus rectangle size instead of adding x + w, which could overflow
// for huge values read from the file. A rectangle touching the right or bottom edge passes.
bool InsidePage(int x, int y, int w, int h, const AtlasPage& page) {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x <= page.width - w && y <= page.height - h;
}

}  // namespace

std::unique_ptr<TextureAtlas> ParseAtlas(std::string_view json, std::string_view fileName,
                                         std::string& error) {
    const std::string file(fileName);
    // With exceptions turned off here, bad syntax comes back as a discarded value; the try block
    // below deals with missing keys and wrong types.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "Atlas \"" + file + "\" is not valid JSON";
        return nullptr;
    }
    auto atlas = std::make_unique<TextureAtlas>();
    try {
        auto page = std::make_shared<AtlasPage>();
        page->name = doc.at("page").get<std::string>();
        // Cuts only the last extension: "a.b.png" becomes "a.b".
        if (const size_t dot = page->name.rfind('.'); dot != std::string::npos)
            page->name.resize(dot);
        page->width = doc.at("width").get<int>();
        page->height = doc.at("height").get<int>();
        if (page->width <= 0 || page->height <= 0 || page->width > 16384 || page->height > 16384) {
            error = "Atlas \"" + file + "\": the page has no usable size";
            return nullptr;
        }
        atlas->AddPage(page);
        const float pixelsPerUnit = doc.value("pixelsPerUnit", 100.0f);
        for (const auto& r : doc.at("sprites")) {
            auto region = std::make_shared<AtlasRegion>();
            region->name = r.at("name").get<std::string>();
            region->page = page;
            region->x = r.at("x").get<int>();
            region->y = r.at("y").get<int>();
            // The table carries no trimming, so packed and original sizes are equal and the trim
            // offsets stay zero.
            region->packedWidth = region->originalWidth = r.at("w").get<int>();
            region->packedHeight = region->originalHeight = r.at("h").get<int>();
            if (!InsidePage(region->x, region->y, region->packedWidth, region->packedHeight,
                            *page)) {
                error =
                    "Atlas \"" + file + "\": region \"" + region->name + "\" lies outside its page";
                return nullptr;
            }
            if (r.contains("pivot")) {
                region->pivotX = r.at("pivot").at(0).get<float>();
                region->pivotY = r.at("pivot").at(1).get<float>();
            }
            region->pixelsPerUnit = r.value("pixelsPerUnit", pixelsPerUnit);
            // Written as a negation so that NaN is refused along with zero and negative values.
            if (!(region->pixelsPerUnit > 0)) {
                error = "Atlas \"" + file + "\": region \"" + region->name +
                        "\" has no pixels per unit";
                return nullptr;
            }
            if (r.contains("layers")) {
                const auto& layers = r.at("layers");
                for (int i = 0; i < AtlasRegion::kLayerCount; ++i) {
                    if (!layers.contains(kLayerNames[i])) continue;
                    const auto& l = layers.at(kLayerNames[i]);
                    const int lx = l.at("x").get<int>(), ly = l.at("y").get<int>();
                    // A layer is a copy of the same size, so the region's own width and height are
                    // checked and the layer's "w" and "h" are not read.
                    if (!InsidePage(lx, ly, region->packedWidth, region->packedHeight, *page)) {
                        error = "Atlas \"" + file + "\": a layer of \"" + region->name +
                                "\" lies outside its page";
                        return nullptr;
                    }
                    // Stored as an offset from the region: with the region at x 100 and the layer
                    // at x 356 on a page 1024 wide, du is 0.25. It is negative when the layer lies
                    // left of or above the region.
                    region->layers[i] = {true, static_cast<float>(lx - region->x) / page->width,
                                         static_cast<float>(ly - region->y) / page->height};
                }
            }
            region->UpdateTextureCoordinates();
            atlas->AddRegion(std::move(region));
        }
    } catch (const nlohmann::json::exception& e) {
        error = "Atlas \"" + file + "\" is damaged: " + e.what();
        return nullptr;
    }
    return atlas;
}

}  // namespace wg
