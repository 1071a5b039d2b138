#include "engine/ui/GlyphTextures.h"

#include <string>
#include <unordered_map>

namespace wg::ui {
namespace {

struct Uploaded {
    std::shared_ptr<Texture> texture;
    uint64_t version = 0;
};

wg::Image ToImage(const GlyphPage& page) {
    wg::Image image;
    image.width = page.width;
    image.height = page.height;
    image.rgba = page.rgba;
    return image;
}

}  // namespace

const std::shared_ptr<Texture>& GlyphTexture(const GlyphPage& page) {
    static std::unordered_map<uint64_t, Uploaded> uploaded;
    Uploaded& entry = uploaded[page.id];
    if (!entry.texture) {
        entry.texture = Texture::Create("glyphs-" + std::to_string(page.id), ToImage(page));
        entry.version = page.version;
    } else if (entry.version != page.version) {
        entry.texture->Update(ToImage(page));
        entry.version = page.version;
    }
    return entry.texture;
}

}  // namespace wg::ui
