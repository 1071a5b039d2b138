#include "engine/ui/GlyphTextures.h"

#include <string>
#include <unordered_map>

namespace wg::ui {
namespace {

struct Uploaded {
    std::shared_ptr<Texture> texture;
    uint64_t version = 0;
};

// White pixels carrying the page's coverage as alpha.
wg::Image ToImage(const GlyphPage& page) {
    wg::Image image(page.width, page.height, {255, 255, 255, 0});
    for (size_t i = 0; i < page.alpha.size(); ++i)
        image.rgba[i * 4 + 3] = page.alpha[i];
    return image;
}

}  // namespace

const std::shared_ptr<Texture>& GlyphTexture(const std::shared_ptr<const GlyphPage>& page) {
    static std::unordered_map<uint64_t, Uploaded> uploaded;
    Uploaded& entry = uploaded[page->id];
    // The texture keeps its page, so that it can make its pixels again whenever a renderer that
    // dropped them after the upload asks (a page is a quarter of its texture's size).
    if (!entry.texture) {
        entry.texture =
            Texture::Made("glyphs-" + std::to_string(page->id), {page->width, page->height},
                          [page] { return ToImage(*page); });
        entry.version = page->version;
    } else if (entry.version != page->version) {
        entry.texture->Remade({page->width, page->height});
        entry.version = page->version;
    }
    return entry.texture;
}

}  // namespace wg::ui
