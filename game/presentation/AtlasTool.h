#pragma once
// Sprites of one atlas by name. On creation it takes the atlas's copies (named with "(Clone)"
// appended) and indexes them, so GetSpriteByName("tile_standard") finds "tile_standard(Clone)".
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/SpriteAtlas.h"

class AtlasTool : public wg::Component {
public:
    std::shared_ptr<wg::SpriteAtlas> spriteAtlas;
    std::vector<wg::Sprite> sprites;
    std::unordered_map<std::string, size_t> spriteDict;

    const std::vector<wg::Sprite>& Sprites() const { return sprites; }
    // The sprite, or nullptr when the atlas has none of that name.
    const wg::Sprite* GetSpriteByName(std::string_view spriteName) const;

protected:
    void OnCreate() override;
};
