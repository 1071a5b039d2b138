#pragma once
// Lays rich text out in a rectangle: lines, word wrap, alignment, kerning, and one quad per
// visible character. Coordinates are the label's local space: y up, the rectangle as given.
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/RichText.h"

namespace wg {

class Font;

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

enum class TextOverflow {
    Overflow,  // text may run outside the rectangle
    Shrink,    // the whole text is scaled down until it fits (never up)
};

struct TextLayoutSettings {
    float fontSize = 48;
    Rect rect{-100, -25, 200, 50};
    TextAlign align = TextAlign::Center;
    bool wrap = false;
    float lineSpacing = 1;  // multiplies the font's line height
    TextOverflow overflow = TextOverflow::Overflow;
    // Above 1, the text is laid out larger, by up to this factor, as far as the rectangle holds
    // it (the player's text size): it never grows out of its rectangle, and a text that does not
    // fit at its own size is laid out as without it.
    float grow = 1;
};

// One visible character. Corners in local space; the baseline and the character's index in the
// parsed text let effects (the wave) move whole characters.
struct GlyphQuad {
    Vec2 bl, tl, tr, br;
    Vec2 uvMin, uvMax;  // top-left and bottom-right in the atlas page
    int page = 0;
    Color color;  // the colour tag's, or the base colour passed to the layout
    bool tagColor = false;
    float baseline = 0;
    int charIndex = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    Rect bounds;             // the laid-out lines: pen extents and line boxes
    int characterCount = 0;  // characters laid out, spaces included, line breaks not
    float fontSize = 0;      // the size used (smaller than asked when shrunk to fit)
};

TextLayoutResult LayoutText(const RichText& text, Font& font, const TextLayoutSettings& settings,
                            Color baseColor = Color::White());

}  // namespace wg
