#include "engine/skeleton/Atlas.h"

#include <nlohmann/json.hpp>

namespace wg {

void AtlasRegion::UpdateTextureCoordinates() {
    if (!page || page->width <= 0 || page->height <= 0)
        return;
    const float w = static_cast<float>(page->width), h = static_cast<float>(page->height);
    // A rotated region occupies its packed size turned on its side.
    const int spanX = rotated ? packedHeight : packedWidth;
    const int spanY = rotated ? packedWidth : packedHeight;
    u = x / w;
    v = y / h;
    u2 = (x + spanX) / w;
    v2 = (y + spanY) / h;
}

void TextureAtlas::AddRegion(std::shared_ptr<AtlasRegion> region) {
    byName_.emplace(region->name, regions_.size());
    regions_.push_back(std::move(region));
}

std::shared_ptr<AtlasRegion> TextureAtlas::FindRegion(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : regions_[it->second];
}

std::unique_ptr<TextureAtlas> ParseAtlas(std::string_view json, std::string_view fileName,
                                         std::string& error) {
    const std::string file(fileName);
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "Atlas \"" + file + "\" is not valid JSON";
        return nullptr;
    }
    auto atlas = std::make_unique<TextureAtlas>();
    try {
        std::unordered_map<std::string, std::shared_ptr<AtlasPage>> pages;
        for (const auto& p : doc.at("pages")) {
            auto page = std::make_shared<AtlasPage>();
            page->name = p.at("name").get<std::string>();
            page->width = p.at("width").get<int>();
            page->height = p.at("height").get<int>();
            if (page->width <= 0 || page->height <= 0) {
                error = "Atlas \"" + file + "\": page \"" + page->name + "\" has no size";
                return nullptr;
            }
            pages[page->name] = page;
            atlas->AddPage(page);
        }
        for (const auto& r : doc.at("regions")) {
            auto region = std::make_shared<AtlasRegion>();
            region->name = r.at("name").get<std::string>();
            const auto pageName = r.at("page").get<std::string>();
            auto page = pages.find(pageName);
            if (page == pages.end()) {
                error = "Atlas \"" + file + "\": region \"" + region->name +
                        "\" refers to missing page \"" + pageName + "\"";
                return nullptr;
            }
            region->page = page->second;
            region->x = r.at("x").get<int>();
            region->y = r.at("y").get<int>();
            region->packedWidth = r.at("width").get<int>();
            region->packedHeight = r.at("height").get<int>();
            region->rotated = r.value("rotated", false);
            region->offsetX = r.value("offsetX", 0.0f);
            region->offsetY = r.value("offsetY", 0.0f);
            region->originalWidth = r.value("originalWidth", region->packedWidth);
            region->originalHeight = r.value("originalHeight", region->packedHeight);
            region->pivotX = r.value("pivotX", 0.5f);
            region->pivotY = r.value("pivotY", 0.5f);
            const int spanX = region->rotated ? region->packedHeight : region->packedWidth;
            const int spanY = region->rotated ? region->packedWidth : region->packedHeight;
            if (region->packedWidth <= 0 || region->packedHeight <= 0 || region->x < 0 ||
                region->y < 0 || region->x + spanX > region->page->width ||
                region->y + spanY > region->page->height) {
                error =
                    "Atlas \"" + file + "\": region \"" + region->name + "\" lies outside its page";
                return nullptr;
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
