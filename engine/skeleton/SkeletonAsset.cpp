/*
 * Loads atlases and skeletons by resource path through two caches, and converts between sprites
 * and atlas regions. A skeleton's JSON is parsed twice: first just to learn which atlas it names,
 * then in full by ParseSkeletonData with that atlas at hand. The caches hold weak pointers, so an
 * asset lives while someone uses it and is loaded again after that. A failed load is logged but
 * not cached, so the next call tries again.
 */
#include "engine/skeleton/SkeletonAsset.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonJson.h"

namespace wg {

namespace {

// Gives null both for a path that was never loaded and for one whose object has died since; the
// caller then loads it and overwrites the entry. std::less<> allows the lookup by string_view
// without building a string.
template <typename T>
std::shared_ptr<T> Cached(std::map<std::string, std::weak_ptr<T>, std::less<>>& cache,
                          std::string_view path) {
    auto it = cache.find(path);
    return it == cache.end() ? nullptr : it->second.lock();
}

std::map<std::string, std::weak_ptr<TextureAtlas>, std::less<>> atlasCache;
std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>> dataCache;

}  // namespace

std::shared_ptr<TextureAtlas> LoadSkeletonAtlas(std::string_view resourcePath) {
    if (auto cached = Cached(atlasCache, resourcePath)) return cached;
    const std::string path(resourcePath);
    const auto text = Resources::LoadText(path + ".json");
    if (!text) {
        Log::Error("Atlas \"" + path + "\" not found");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<TextureAtlas> atlas = ParseAtlas(*text, path, error);
    if (!atlas) {
        Log::Error(error);
        return nullptr;
    }
    auto texture = Texture::Load(path);
    for (const auto& page : atlas->Pages())
        page->texture = texture;
    atlasCache[path] = atlas;
    return atlas;
}

std::shared_ptr<const SkeletonData> LoadSkeletonData(std::string_view resourcePath) {
    if (auto cached = Cached(dataCache, resourcePath)) return cached;
    const std::string path(resourcePath);
    const auto text = Resources::LoadText(path + ".json");
    if (!text) {
        Log::Error("Skeleton \"" + path + "\" not found");
        return nullptr;
    }
    // Parsing without exceptions turns bad text into a discarded value. That is no object, so the
    // atlas path stays empty and ParseSkeletonData below reports the fault.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    std::string atlasPath;
    if (doc.is_object() && doc.contains("atlas") && doc["atlas"].is_string())
        atlasPath = doc["atlas"].get<std::string>();
    std::shared_ptr<TextureAtlas> atlas =
        atlasPath.empty() ? nullptr : LoadSkeletonAtlas(atlasPath);
    // Naming no atlas is allowed and passes a null one on; an atlas that is named but did not load
    // ends the load here.
    if (!atlasPath.empty() && !atlas) {
        Log::Error("Skeleton \"" + path + "\" has no atlas: \"" + atlasPath + "\" did not load");
        return nullptr;
    }
    SkeletonLoadResult result = ParseSkeletonData(*text, path, atlas);
    if (!result.data) {
        Log::Error(result.error);
        return nullptr;
    }
    dataCache[path] = result.data;
    return result.data;
}

std::shared_ptr<AtlasRegion> RegionFromSprite(const Sprite& sprite) {
    // Each call makes a new page. Draw batches compare page pointers, so regions from two calls
    // land in separate batches even when their sprites share a texture.
    auto page = std::make_shared<AtlasPage>();
    page->texture = sprite.texture;
    page->name = sprite.texture ? sprite.texture->Name() : std::string();
    // Without a texture the sprite's own rectangle stands in for the page size.
    page->width = sprite.texture ? sprite.texture->Width() : sprite.rect.width;
    page->height = sprite.texture ? sprite.texture->Height() : sprite.rect.height;
    auto region = std::make_shared<AtlasRegion>();
    region->name = sprite.name;
    region->page = std::move(page);
    region->x = sprite.rect.x;
    region->y = sprite.rect.y;
    region->packedWidth = region->originalWidth = sprite.rect.width;
    region->packedHeight = region->originalHeight = sprite.rect.height;
    region->pivotX = sprite.pivot.x;
    region->pivotY = sprite.pivot.y;
    region->pixelsPerUnit = sprite.pixelsPerUnit;
    for (int i = 0; i < kSpriteLayerCount; ++i) {
        // The size checks keep the divisions below from dividing by zero.
        if (!sprite.layers[i] || region->page->width <= 0 || region->page->height <= 0) continue;
        // Layer offsets are kept as fractions of the page: a layer 128 pixels to the right of the
        // base rectangle on a page 512 wide gets 0.25.
        region->layers[i] = {true, float(sprite.layers[i]->x - sprite.rect.x) / region->page->width,
                             float(sprite.layers[i]->y - sprite.rect.y) / region->page->height};
    }
    region->UpdateTextureCoordinates();
    return region;
}

Sprite SpriteFromRegion(const AtlasRegion& region, float pixelsPerUnit) {
    Sprite sprite;
    sprite.name = region.name;
    if (region.page) sprite.texture = region.page->texture;
    sprite.rect = {region.x, region.y, region.packedWidth, region.packedHeight};
    sprite.pivot = {region.pivotX, region.pivotY};
    sprite.pixelsPerUnit = pixelsPerUnit;
    if (region.page) {
        for (int i = 0; i < AtlasRegion::kLayerCount; ++i) {
            const auto& place = region.layers[i];
            if (!place.present) continue;
            // Reverses the fractions of RegionFromSprite: 0.25 of a page 512 wide is 128 pixels
            // again. Rounding keeps a product just under a whole number from losing a pixel. The
            // layer takes the size of the base rectangle.
            sprite.layers[i] =
                PixelRect{region.x + int(std::lround(place.du * region.page->width)),
                          region.y + int(std::lround(place.dv * region.page->height)),
                          region.packedWidth, region.packedHeight};
        }
    }
    return sprite;
}

std::shared_ptr<RegionAttachment> MakeSpriteAttachment(std::string name, const Sprite& sprite) {
    // At 50 pixels per unit a pixel is 0.02 units; a zero or negative setting falls back to 100
    // pixels per unit.
    const float unitsPerPixel = sprite.pixelsPerUnit > 0 ? 1.0f / sprite.pixelsPerUnit : 0.01f;
    return MakeSpriteAttachment(std::move(name), RegionFromSprite(sprite), unitsPerPixel);
}

}  // namespace wg
