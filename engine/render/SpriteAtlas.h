#pragma once
// A sprite atlas: one texture page and a region table, as the art tool writes them
// (<path>.png and <path>.json). Loaded by resource path, such as "Sprites/UI".
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace wg {

class SpriteAtlas {
public:
    // Loads (or shares an already loaded) atlas. A missing or damaged region table or page logs
    // one error line naming it; the atlas then is empty, or its sprites show the placeholder.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view resourcePath);
    // Parses a region table; `page` is its texture. Entries that are damaged are logged (with
    // `origin` to name the table) and skipped; nothing when the table is not a region table.
    static std::shared_ptr<SpriteAtlas> FromRegionTable(std::string_view json,
                                                        std::shared_ptr<Texture> page,
                                                        std::string origin);

    const std::string& Path() const { return path_; }
    const std::shared_ptr<Texture>& Page() const { return page_; }
    size_t SpriteCount() const { return sprites_.size(); }

    // The sprites under their own names, in table order.
    const std::vector<Sprite>& Sprites() const { return sprites_; }
    const Sprite* Find(std::string_view name) const;

    // Copies handed out to users, named with "(Clone)" appended, as an atlas of this kind
    // does: GetSprites returns all of them, GetSprite the one of that name (or nothing).
    std::vector<Sprite> GetSprites() const;
    std::optional<Sprite> GetSprite(std::string_view name) const;
    // For art a scene names directly: the sprite (under its own name), or, when it is missing,
    // one error line naming it and the atlas, and the magenta checker in its place.
    Sprite SpriteOrPlaceholder(std::string_view name) const;

private:
    std::string path_;
    std::shared_ptr<Texture> page_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, size_t> index_;
};

// Every sprite under a resource path: the sprites of the atlas at `path`, then those of each
// atlas in the folder `path`/ (in name order). Logs an error when there is none.
std::vector<Sprite> LoadAllSprites(std::string_view path);

}  // namespace wg
