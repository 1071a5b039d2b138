// Feeds arbitrary bytes to a sprite atlas's region table (the JSON beside its page). Whatever
// the parser keeps must be a usable sprite: a named region inside the page, with
// positive pixels per unit and a finite size, findable under its name.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzzing::SilenceLog(), true);
    static const auto page = wg::Texture::Create("fuzz-page", wg::Image(256, 128));
    (void)quiet;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto atlas = wg::SpriteAtlas::FromRegionTable(json, page, "fuzz");
    if (!atlas) return 0;
    for (const wg::Sprite& sprite : atlas->Sprites()) {
        const wg::PixelRect& r = sprite.rect;
        if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > page->Width() ||
            r.y + r.height > page->Height())
            std::abort();
        if (!(sprite.pixelsPerUnit > 0)) std::abort();
        const wg::Vec2 size2 = sprite.Size();
        if (!std::isfinite(size2.x) || !std::isfinite(size2.y)) std::abort();
        if (!atlas->Find(sprite.name)) std::abort();
    }
    return 0;
}
