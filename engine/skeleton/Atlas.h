#pragma once
// A texture atlas: pages (one picture each, or one picture per palette layer) and the named
// regions packed into them. Regions are shared: attachments made from a region keep it alive.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace wg {

struct AtlasPage {
    std::string name;  // the picture's file stem; the renderer resolves it to textures
    int width = 0, height = 0;
    // The page's picture once loaded (null for atlases read without one, as in tests).
    std::shared_ptr<Texture> texture;
};

struct AtlasRegion {
    std::string name;
    std::shared_ptr<AtlasPage> page;
    // Packed rectangle in page pixels (y down) and, derived from it, its texture coordinates.
    int x = 0, y = 0, packedWidth = 0, packedHeight = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    // Stored turned 90 degrees clockwise in the page.
    bool rotated = false;
    // Trimmed transparent border: where the packed rectangle sits in the untrimmed picture,
    // measured from its bottom-left corner, and the untrimmed size.
    float offsetX = 0, offsetY = 0;
    int originalWidth = 0, originalHeight = 0;
    // Anchor of the picture (0..1 from the bottom-left of the untrimmed picture).
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100;

    // The palette material's layers: same-size copies of the picture elsewhere on the page, each
    // holding one part (fill, secondary, outline; "as is" is drawn untinted). A region without
    // layers is drawn as it is.
    enum Layer { kFill, kSecondary, kOutline, kAsIs, kLayerCount };
    struct LayerPlace {
        bool present = false;
        float du = 0, dv = 0;  // texture-coordinate offset from the region itself
    };
    LayerPlace layers[kLayerCount];
    bool HasLayers() const;

    // Fills u, v, u2, v2 from the packed rectangle and the page size.
    void UpdateTextureCoordinates();
};

class TextureAtlas {
public:
    // Regions keep the order in which they were added (the atlas file's order).
    void AddPage(std::shared_ptr<AtlasPage> page) { pages_.push_back(std::move(page)); }
    void AddRegion(std::shared_ptr<AtlasRegion> region);

    std::shared_ptr<AtlasRegion> FindRegion(std::string_view name) const;
    const std::vector<std::shared_ptr<AtlasRegion>>& Regions() const { return regions_; }
    const std::vector<std::shared_ptr<AtlasPage>>& Pages() const { return pages_; }

private:
    std::vector<std::shared_ptr<AtlasPage>> pages_;
    std::vector<std::shared_ptr<AtlasRegion>> regions_;
    std::unordered_map<std::string, size_t> byName_;
};

// Reads an atlas region table: {"page": "Name.png", "width", "height", "pixelsPerUnit",
// "sprites": [{"name", "x", "y", "w", "h", optional "pivot": [x, y], "pixelsPerUnit",
// "layers": {"fill": {"x", "y", "w", "h"}, ...}}]}, x and y from the page's top left.
// On damage returns nothing and sets `error` to one line naming the file.
std::unique_ptr<TextureAtlas> ParseAtlas(std::string_view json, std::string_view fileName,
                                         std::string& error);

}  // namespace wg
