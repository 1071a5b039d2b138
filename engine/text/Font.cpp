/*
 * Turns a face name or file into a shared Font that measures and rasterises characters at one base
 * size. Get resolves the name to a file and caches the result; Open loads that file through
 * SDL_ttf for pictures and through HarfBuzz for kerning. GetGlyph and Kerning then fill per-font
 * caches on demand, with new pictures packed into the font's own atlas. A null face switches
 * metrics and glyphs to placeholders, so callers need no separate error path.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wg {
namespace {

constexpr const char* kInstalledFontDirs[] = {"/usr/share/fonts/truetype/quicksand",
                                              "/usr/share/fonts/truetype"};

// The static makes the first call decide for the whole process: a failed initialisation is logged
// once and not tried again.
bool EnsureTtf() {
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Font rendering unavailable: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

// The transparent std::less<> lets Get look up a string_view without building a string.
std::map<std::string, std::shared_ptr<Font>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    return cache;
}

// Each HarfBuzz object holds a reference to the one it was made from, so the blob and face can be
// released here and still live as long as the font. The caller owns the returned font.
hb_font_t* OpenShaper(const std::string& path, int baseSize) {
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    // 26.6 fixed point at the base size in pixels per em, as the rasteriser uses.
    hb_font_set_scale(font, baseSize * 64, baseSize * 64);
    return font;
}

std::string ResolvePath(std::string_view nameOrPath) {
    namespace fs = std::filesystem;
    // Only a name with a slash is tried as a path here; a path that does not exist falls through
    // to the searches below.
    if (nameOrPath.find('/') != std::string_view::npos && fs::exists(fs::path(nameOrPath)))
        return std::string(nameOrPath);
    if (auto found = Resources::FindFile("Fonts/" + std::string(nameOrPath), {".ttf", ".otf"}))
        return found->string();
    for (const char* dir : kInstalledFontDirs) {
        for (const char* ext : {".ttf", ".otf"}) {
            fs::path candidate = fs::path(dir) / (std::string(nameOrPath) + ext);
            std::error_code ec;
            if (fs::exists(candidate, ec)) return candidate.string();
        }
    }
    return {};
}

}  // namespace

std::shared_ptr<Font> Font::Get(std::string_view nameOrPath) {
    const std::string_view name = nameOrPath.empty() ? kDefaultFace : nameOrPath;
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = ResolvePath(name);
    std::shared_ptr<Font> font;
    if (path.empty()) {
        Log::Error("Font not found: " + std::string(name) + " (text drawn as boxes)");
        font =
            std::shared_ptr<Font>(new Font(std::string(name), nullptr, nullptr, kDefaultBaseSize));
    } else {
        font = Open(path, std::string(name));
    }
    // Placeholders are cached too, so a missing face is searched for and logged once until
    // ClearCache. The key is the name as asked for: one face requested by name and by path gives
    // two fonts with separate atlases.
    cache.emplace(std::string(name), font);
    return font;
}

std::shared_ptr<Font> Font::Open(const std::string& path, std::string name, int baseSize) {
    TTF_Font* face = nullptr;
    if (EnsureTtf()) {
        face = TTF_OpenFont(path.c_str(), baseSize);
        if (!face) Log::Error("Font could not be opened: " + path + ": " + TTF_GetError());
    }
    hb_font_t* shaper = face ? OpenShaper(path, baseSize) : nullptr;
    return std::shared_ptr<Font>(new Font(std::move(name), face, shaper, baseSize));
}

// Drops only the cache's own references. A font still held elsewhere lives on, and the next Get of
// its name makes a second one.
void Font::ClearCache() {
    Cache().clear();
}

Font::Font(std::string name, _TTF_Font* face, hb_font_t* shaper, int baseSize)
    : name_(std::move(name)), face_(face), shaper_(shaper), baseSize_(baseSize) {
    if (face_) {
        ascent_ = static_cast<float>(TTF_FontAscent(face_));
        descent_ = static_cast<float>(TTF_FontDescent(face_));
        lineHeight_ = static_cast<float>(std::max(TTF_FontLineSkip(face_), TTF_FontHeight(face_)));
    } else {
        // At base size 96 this gives ascent 76.8, descent -19.2 and line height 96, so ascent
        // minus descent fills the line exactly.
        ascent_ = baseSize * 0.8f;
        descent_ = -baseSize * 0.2f;
        lineHeight_ = static_cast<float>(baseSize);
    }
}

Font::~Font() {
    // A font can outlive SDL_ttf, for instance in the static cache at process exit, and a face
    // must not be closed after the library has shut down. The HarfBuzz font does not depend on
    // SDL_ttf.
    if (face_ && TTF_WasInit()) TTF_CloseFont(face_);
    if (shaper_) hb_font_destroy(shaper_);
}

// The reference stays good while the font lives, since unordered_map does not move its elements
// when it grows.
const Glyph& Font::GetGlyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it == glyphs_.end())
        it = glyphs_.emplace(c, face_ ? Rasterise(c) : PlaceholderGlyph(c)).first;
    return it->second;
}

// A previous of 0 means that no character comes before this one. The result is in base-size
// pixels, so callers scale it like an advance.
float Font::Kerning(char32_t previous, char32_t c) {
    if (!shaper_ || previous == 0) return 0;
    const uint64_t key = (static_cast<uint64_t>(previous) << 32) | c;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    // Shape the pair: the first glyph's advance beyond its own is the kerning.
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t pair[2] = {previous, c};
    hb_buffer_add_utf32(buffer, pair, 2, 0, 2);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper_, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    float k = 0;
    // Any other count means that shaping merged or split the pair, so the first advance says
    // nothing about kerning and 0 is kept. Example: a nominal advance of 3200 units shaped to 3072
    // gives -128 / 64 = -2 pixels.
    if (count == 2) {
        const hb_position_t nominal = hb_font_get_glyph_h_advance(shaper_, info[0].codepoint);
        k = static_cast<float>(pos[0].x_advance - nominal) / 64.0f;
    }
    hb_buffer_destroy(buffer);
    kerning_.emplace(key, k);
    return k;
}

namespace {

void SetUv(Glyph& g, const GlyphAtlas& atlas) {
    const float size = static_cast<float>(atlas.PageSize());
    g.uvMin = {g.slot.x / size, g.slot.y / size};
    g.uvMax = {(g.slot.x + g.slot.width) / size, (g.slot.y + g.slot.height) / size};
}

}  // namespace

Glyph Font::Rasterise(char32_t c) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face_, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = static_cast<float>(advance);
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(face_, c, SDL_Color{255, 255, 255, 255});
    // From here on a failure still returns the advance, so the text around the character keeps its
    // place.
    if (!cell) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(cell);
    if (!argb) return g;
    // The cell is one line high with the baseline at the ascent and the pen at -minx (glyphs
    // that reach left of the pen widen the cell); trim it to the ink.
    SDL_LockSurface(argb);
    // The box starts inverted, so x1 stays below x0 when no pixel has ink, as for a space.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[y * w + x] = alphaAt(x0 + x, y0 + y);
        g.slot = atlas_.Add(w, h, alpha.data(), w);
        // With minx -3 the pen sits at column 3, so ink from column 0 gives left -3. With an
        // ascent of 90 and a last ink row of 99, bottom is 90 - 100 = -10, ten pixels below the
        // baseline.
        const int penX = std::max(0, -minx);
        g.left = static_cast<float>(x0 - penX);
        g.bottom = ascent_ - static_cast<float>(y1 + 1);
        // Taken from the slot because Add clamps a picture too large for a page.
        g.width = static_cast<float>(g.slot.width);
        g.height = static_cast<float>(g.slot.height);
        g.visible = true;
        SetUv(g, atlas_);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return g;
}

Glyph Font::PlaceholderGlyph(char32_t c) {
    Glyph g;
    g.advance = baseSize_ * 0.6f;
    if (c == U' ' || c == U'\t' || c < 0x20) return g;
    // An outlined box one cap-height high.
    const int w = static_cast<int>(baseSize_ * 0.45f), h = static_cast<int>(baseSize_ * 0.7f);
    const int stroke = std::max(2, baseSize_ / 16);
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < stroke || y < stroke || x >= w - stroke || y >= h - stroke)
                alpha[y * w + x] = 255;
    g.slot = atlas_.Add(w, h, alpha.data(), w);
    g.left = baseSize_ * 0.075f;
    g.bottom = 0;
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    g.visible = true;
    SetUv(g, atlas_);
    return g;
}

}  // namespace wg
