#pragma once
// Sprites for UI elements by atlas and name. A name the atlas lacks (or an atlas that cannot be
// loaded) logs one error line naming both, once, and gives the placeholder picture.
#include <string_view>

#include "engine/render/Sprite.h"

namespace wg::ui {

inline constexpr std::string_view kUiAtlas = "Sprites/UI";

Sprite FindSprite(std::string_view name, std::string_view atlasPath = kUiAtlas);

}  // namespace wg::ui
