/*
 * Copies an atlas's sprites and finds them by name through a map of indices into that copy.
 */
#include "game/presentation/AtlasTool.h"

#include "engine/core/Log.h"

void AtlasTool::OnCreate() {
    if (!spriteAtlas) {
        wg::Log::Error("AtlasTool has no sprite atlas");
        return;
    }
    sprites = spriteAtlas->GetSprites();
    spriteDict.clear();
    // emplace keeps the first sprite when two share a name.
    for (size_t i = 0; i < sprites.size(); ++i)
        spriteDict.emplace(sprites[i].name, i);
}

const wg::Sprite* AtlasTool::GetSpriteByName(std::string_view spriteName) const {
    auto it = spriteDict.find(std::string(spriteName) + "(Clone)");
    // The pointer leads into sprites, so it is valid only while that vector is unchanged.
    return it == spriteDict.end() ? nullptr : &sprites[it->second];
}
