#pragma once
// A font face rendered once at a base pixel size into a glyph atlas; labels of any size scale
// its glyph quads. Glyphs are rasterised on first use.
//
//   std::shared_ptr<Font> font = Font::Get("");                 // the default face
//   std::shared_ptr<Font> light = Font::Get("Quicksand-Light");  // "Fonts/<name>" or installed
//
// A face that cannot be found or opened logs one error line naming it and is replaced by a
// placeholder that draws every character as an outlined box, so missing text is visible.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/GlyphAtlas.h"

struct _TTF_Font;
struct hb_font_t;

namespace wg {

// Metrics of one glyph at the font's base size, in pixels; y up from the baseline.
struct Glyph {
    float advance = 0;
    float left = 0;    // ink box left edge, from the pen position
    float bottom = 0;  // ink box bottom edge, from the baseline (negative below it)
    float width = 0;
    float height = 0;
    bool visible = false;  // has ink (spaces have none)
    AtlasSlot slot;
    Vec2 uvMin, uvMax;  // within its atlas page; uvMin is the top-left corner
};

class Font {
public:
    static constexpr int kDefaultBaseSize = 96;
    static constexpr std::string_view kDefaultFace = "Quicksand-Bold";

    // The face by name (resolved as "Fonts/<name>" among the resources, then among the
    // installed fonts) or by file path; "" is the default face. Faces are shared and cached.
    static std::shared_ptr<Font> Get(std::string_view nameOrPath);
    // Opens a face from a file; a placeholder face (and an error line) when it cannot.
    static std::shared_ptr<Font> Open(const std::string& path, std::string name,
                                      int baseSize = kDefaultBaseSize);
    // Forgets the cache (tests).
    static void ClearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    bool IsPlaceholder() const { return face_ == nullptr; }
    int BaseSize() const { return baseSize_; }
    float Ascent() const { return ascent_; }
    float Descent() const { return descent_; }  // negative: below the baseline
    float LineHeight() const { return lineHeight_; }

    const Glyph& GetGlyph(char32_t c);
    // Extra advance between two characters at the base size (usually negative or 0).
    float Kerning(char32_t previous, char32_t c);

    GlyphAtlas& Atlas() { return atlas_; }

private:
    Font(std::string name, _TTF_Font* face, hb_font_t* shaper, int baseSize);
    Glyph Rasterise(char32_t c);
    Glyph PlaceholderGlyph(char32_t c);

    std::string name_;
    _TTF_Font* face_;
    hb_font_t* shaper_;  // kerning pairs; may be null (then no kerning)
    int baseSize_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    GlyphAtlas atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
};

}  // namespace wg
