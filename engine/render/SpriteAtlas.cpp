/*
 * Turns a JSON region table and its texture page into a list of sprites that can be looked up by
 * name. Load finds and reads the table, picks the page and passes both to FromRegionTable, which
 * builds the sprites one entry at a time. Atlases that parse are kept in a process-wide map and
 * shared by later loads. Failures are logged and answered with an empty atlas or placeholder art,
 * so callers of Load get a usable object.
 */
#include "engine/render/SpriteAtlas.h"

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wg {
namespace {

using nlohmann::json;

// Atlases read from files, by table file, for the life of the process: scenes come and go, and
// reading a table again for each scene cost a good part of building it. Keyed by the file found,
// so another resource root finds its own.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& LoadedAtlases() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> loaded;
    return loaded;
}

// Throws a json exception when a field is missing or not a number; FromRegionTable catches it and
// drops that entry.
PixelRect ReadRect(const json& j) {
    return {j.at("x").get<int>(), j.at("y").get<int>(), j.at("w").get<int>(), j.at("h").get<int>()};
}

// An empty rectangle fails as well, so sprites and layers that pass have a positive size. Touching
// the right or bottom edge is allowed: x 60 with width 4 fits a 64-wide page.
bool Inside(const PixelRect& r, const Texture& page) {
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= page.Width() &&
           r.y + r.height <= page.Height();
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Indexed by SpriteLayer, so the order must match that enum.
const char* kLayerNames[kSpriteLayerCount] = {"fill", "secondary", "outline", "asis"};

// One entry of the table; throws json::exception or std::runtime_error when it is damaged.
Sprite ReadSprite(const json& entry, const std::shared_ptr<Texture>& page, float atlasPpu) {
    Sprite sprite;
    sprite.name = entry.at("name").get<std::string>();
    sprite.texture = page;
    sprite.rect = ReadRect(entry);
    if (entry.contains("pivot")) {
        auto pivot = entry["pivot"].get<std::array<float, 2>>();
        sprite.pivot = {pivot[0], pivot[1]};
    }
    // An entry's own value wins over the atlas-wide one.
    sprite.pixelsPerUnit = entry.value("pixelsPerUnit", atlasPpu);
    if (!(sprite.pixelsPerUnit > 0)) throw std::runtime_error("pixelsPerUnit must be above 0");
    if (entry.contains("border")) sprite.border = entry["border"].get<std::array<int, 4>>();
    if (entry.contains("layers")) {
        const json& layers = entry["layers"];
        for (int i = 0; i < kSpriteLayerCount; ++i) {
            if (layers.contains(kLayerNames[i]))
                sprite.layers[i] = ReadRect(layers[kLayerNames[i]]);
        }
    }
    // A placeholder page is smaller than the table says: keep the names, show the checker.
    if (page->IsPlaceholder()) {
        Sprite placeholder = Sprite::Placeholder(sprite.name);
        placeholder.pivot = sprite.pivot;
        return placeholder;
    }
    if (!Inside(sprite.rect, *page)) throw std::runtime_error("region outside the page");
    for (const auto& layer : sprite.layers) {
        if (layer && !Inside(*layer, *page)) throw std::runtime_error("layer outside the page");
    }
    return sprite;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromRegionTable(std::string_view text,
                                                          std::shared_ptr<Texture> page,
                                                          std::string origin) {
    // With exceptions turned off, bad text yields a discarded value, which the next test catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") ||
        !doc["sprites"].is_array()) {
        Log::Error("Sprite atlas " + origin + " is not a region table");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path_ = std::move(origin);
    atlas->page_ = std::move(page);
    // A missing value becomes 100 here, and one that is zero or negative is replaced by 100 when
    // handed to ReadSprite.
    const float ppu = doc.value("pixelsPerUnit", 100.0f);
    for (const json& entry : doc["sprites"]) {
        // The try block sits inside the loop so that one damaged entry costs only itself.
        try {
            Sprite sprite = ReadSprite(entry, atlas->page_, ppu > 0 ? ppu : 100.0f);
            // The first sprite of a name wins; a later one is thrown out as a damaged entry, which
            // keeps names and index_ one to one.
            if (atlas->index_.contains(sprite.name)) {
                throw std::runtime_error("a second sprite named " + sprite.name);
            }
            // The current size is the position the sprite takes in the push_back that follows, so
            // these two steps must stay in this order.
            atlas->index_[sprite.name] = atlas->sprites_.size();
            atlas->sprites_.push_back(std::move(sprite));
        } catch (const std::exception& e) {
            Log::Error("Sprite atlas " + atlas->path_ + ": skipped a damaged entry (" + e.what() +
                       ")");
        }
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view resourcePath) {
    // The fallback for a table that can't be found, read or parsed: no sprites, but a path for log
    // lines and a placeholder page. It is not put in the cache, so the next Load of that path
    // tries the file again.
    auto empty = [&] {
        auto atlas = std::make_shared<SpriteAtlas>();
        atlas->path_ = std::string(resourcePath);
        atlas->page_ = Texture::Placeholder();
        return atlas;
    };
    auto tableFile = Resources::FindFile(resourcePath, {".json"});
    auto& loaded = LoadedAtlases();
    // Normalizing lets spellings such as a/./b.json and a/b.json share one entry.
    const std::string key = tableFile ? tableFile->lexically_normal().string() : std::string();
    if (auto it = loaded.find(key); tableFile && it != loaded.end()) return it->second;
    auto text = tableFile ? ReadWholeFile(*tableFile) : std::nullopt;
    if (!tableFile || !text) {
        Log::Error("Sprite atlas not found: " + std::string(resourcePath));
        return empty();
    }
    // Without a "page" string in the table, UI.json uses UI.png. This parse only reads the page
    // name; when the text is damaged the default stays and FromRegionTable reports the problem.
    std::string pageName = std::filesystem::path(*tableFile).stem().string() + ".png";
    if (json doc = json::parse(*text, nullptr, false);
        doc.is_object() && doc.contains("page") && doc["page"].is_string()) {
        pageName = doc["page"].get<std::string>();
    }
    // The page sits beside its table; a name with folders in it is refused.
    std::shared_ptr<Texture> page;
    if (std::filesystem::path(pageName).has_parent_path()) {
        Log::Error("Sprite atlas " + std::string(resourcePath) +
                   " names a page outside its folder");
        page = Texture::Placeholder();
    } else {
        page = Texture::LoadFile(tableFile->parent_path() / pageName, std::string(resourcePath));
    }
    auto atlas = FromRegionTable(*text, page, std::string(resourcePath));
    if (!atlas) return empty();
    loaded[key] = atlas;
    return atlas;
}

// The pointer refers into sprites_, so it is good only while the atlas lives; callers that need
// the sprite longer should copy it.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

std::vector<Sprite> SpriteAtlas::GetSprites() const {
    std::vector<Sprite> copies = sprites_;
    for (Sprite& s : copies)
        s.name += "(Clone)";
    return copies;
}

std::optional<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const Sprite* found = Find(name);
    if (!found) return std::nullopt;
    Sprite copy = *found;
    copy.name += "(Clone)";
    return copy;
}

Sprite SpriteAtlas::SpriteOrPlaceholder(std::string_view name) const {
    if (const Sprite* found = Find(name)) return *found;
    Log::Error("Sprite " + std::string(name) + " not found in atlas " + path_);
    return Sprite::Placeholder(std::string(name));
}

std::vector<Sprite> LoadAllSprites(std::string_view path) {
    std::vector<Sprite> all;
    auto take = [&](std::string_view atlasPath) {
        auto atlas = SpriteAtlas::Load(atlasPath);
        // Load returns an atlas even on failure, so it can be used without a null check; a failed
        // one simply adds nothing. The sprites are copied, so the result doesn't depend on the
        // atlas staying alive.
        all.insert(all.end(), atlas->Sprites().begin(), atlas->Sprites().end());
    };
    if (Resources::FindFile(path, {".json"})) take(path);
    for (const std::string& inner : Resources::ListFiles(path, {".json"}))
        take(inner);
    if (all.empty()) Log::Error("No sprites under " + std::string(path));
    return all;
}

}  // namespace wg
