#pragma once
// The texture of a glyph atlas page, uploaded again when glyphs were added since the last call.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

namespace wg::ui {

const std::shared_ptr<Texture>& GlyphTexture(const std::shared_ptr<const GlyphPage>& page);

}  // namespace wg::ui
