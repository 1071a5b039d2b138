/*
 * Looks a sprite up by name and returns it by value, falling back to a placeholder.
 */
#include "engine/ui/UiSprites.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace wg::ui {

Sprite FindSprite(std::string_view name, std::string_view atlasPath) {
    if (auto atlas = SpriteAtlas::Load(atlasPath)) {
        if (const Sprite* sprite = atlas->Find(name)) return *sprite;
    }
    static std::set<std::string, std::less<>> reported;
    std::string key = std::string(atlasPath) + "/" + std::string(name);
    // The set lasts for the whole run, and insert reports true just the first time a key is added.
    if (reported.insert(key).second)
        Log::Error("Sprite not found: " + std::string(name) + " in " + std::string(atlasPath));
    return Sprite::Placeholder(std::string(name));
}

}  // namespace wg::ui
