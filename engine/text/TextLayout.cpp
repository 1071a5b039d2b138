/*
 * Turns styled characters into positioned glyph quads. LayoutText picks the font size and calls
 * LayoutAt for each size it tries; LayoutAt has BreakLines measure and split the text, then goes
 * over the same characters again to place them. Both passes must skip, kern and scale characters
 * in the same way, or the widths used for alignment would not match what is drawn. Nothing is kept
 * between calls, so each size is measured from scratch.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Font.h"

namespace wg {
namespace {

// A measured line, as the half-open range [begin, end) into text.chars. A space that wrapping
// broke at lies outside the range too.
struct Line {
    size_t begin = 0, end = 0;  // character range, line break excluded
    float width = 0;
    float scale = 0;  // the largest character scale on the line
};

// Turns a size into a factor on the font's base metrics. An absolute size wins over sizeScale and
// ignores fontSize, so growing or shrinking the text leaves such characters as they are. With
// fontSize 48, sizeScale 0.5 and base 64 the result is 24 / 64 = 0.375.
float CharScale(const StyledChar& c, float fontSize, float baseSize) {
    const float size = c.absoluteSize ? *c.absoluteSize : fontSize * c.sizeScale;
    return size / baseSize;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Characters that take no room and draw nothing (controls other than the line break).
bool IsSkipped(char32_t c) {
    return (c < 0x20 && c != U'\n' && c != U'\t') || c == 0x7F;
}

// A tab is measured and drawn as one space; there are no tab stops.
char32_t Drawn(char32_t c) {
    return c == U'\t' ? U' ' : c;
}

// Greedy wrapping that steps back when a word does not fit. At least one line comes back, even for
// empty text, and LayoutAt needs that to set its bounds. A word with no space before it on its
// line is not split and may run past maxWidth.
std::vector<Line> BreakLines(const RichText& text, Font& font, float fontSize, float maxWidth,
                             bool wrap) {
    std::vector<Line> lines;
    const float base = static_cast<float>(font.BaseSize());
    Line line;
    char32_t previous = 0;
    size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
    float widthAtSpace = 0, scaleAtSpace = 0;
    // Pushes a copy of the current line, so the caller must start a fresh one if it goes on. A
    // line with nothing measured has scale 0 and takes the text's own size, which gives blank
    // lines their height.
    auto finish = [&](size_t end, float width, float scale) {
        line.end = end;
        line.width = width;
        line.scale = scale > 0 ? scale : fontSize / base;
        lines.push_back(line);
    };
    for (size_t i = 0; i < text.chars.size(); ++i) {
        const StyledChar& sc = text.chars[i];
        if (sc.codepoint == U'\n') {
            finish(i, line.width, line.scale);
            line = Line{i + 1, i + 1, 0, 0};
            // No kerning across lines: LayoutAt also starts each line with previous at 0.
            previous = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (IsSkipped(sc.codepoint)) continue;
        const char32_t c = Drawn(sc.codepoint);
        const float s = CharScale(sc, fontSize, base);
        const float advance = (font.Kerning(previous, c) + font.GetGlyph(c).advance) * s;
        // Spaces do not cause a break themselves, so trailing ones may hang past the edge. With
        // advances of 10, no kerning and maxWidth 45, "ab cd" would reach 50 at d: the line ends
        // at index 2 with width 20 and the next begins at c.
        if (wrap && !IsSpace(c) && line.width + advance > maxWidth && lastSpace != SIZE_MAX) {
            // Break at the last space: it ends the line and takes no room.
            finish(lastSpace, widthAtSpace, scaleAtSpace);
            line = Line{lastSpace + 1, lastSpace + 1, 0, 0};
            lastSpace = SIZE_MAX;
            previous = 0;
            // The loop's ++i lands on the first character after the space, so the part of the word
            // already measured is measured again on the new line.
            i = line.begin - 1;
            continue;
        }
        if (IsSpace(c)) {
            lastSpace = i;
            widthAtSpace = line.width;
            scaleAtSpace = line.scale;
        }
        line.width += advance;
        line.scale = std::max(line.scale, s);
        previous = c;
    }
    finish(text.chars.size(), line.width, line.scale);
    return lines;
}

// The share of the free space that goes to the left of a line (h) and below the block (v).
struct Alignment {
    float h;  // 0 left, 0.5 centre, 1 right
    float v;  // 0 bottom, 0.5 middle, 1 top
};

Alignment Split(TextAlign align) {
    switch (align) {
        case TextAlign::TopLeft:
            return {0, 1};
        case TextAlign::Top:
            return {0.5f, 1};
        case TextAlign::TopRight:
            return {1, 1};
        case TextAlign::Left:
            return {0, 0.5f};
        case TextAlign::Center:
            return {0.5f, 0.5f};
        case TextAlign::Right:
            return {1, 0.5f};
        case TextAlign::BottomLeft:
            return {0, 0};
        case TextAlign::Bottom:
            return {0.5f, 0};
        case TextAlign::BottomRight:
            return {1, 0};
    }
    // Only a value outside the enum gets here; it is centred.
    return {0.5f, 0.5f};
}

TextLayoutResult LayoutAt(const RichText& text, Font& font, const TextLayoutSettings& settings,
                          float fontSize, Color baseColor) {
    TextLayoutResult result;
    result.fontSize = fontSize;
    const std::vector<Line> lines =
        BreakLines(text, font, fontSize, settings.rect.width, settings.wrap);
    const float base = static_cast<float>(font.BaseSize());
    const Rect& r = settings.rect;
    const Alignment align = Split(settings.align);

    // Each line is as tall as its largest character; the block is centred on the ink band
    // between the first line's ascent and the last line's descent.
    float blockHeight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float s = lines[i].scale;
        blockHeight += (i + 1 < lines.size()) ? font.LineHeight() * s * settings.lineSpacing
                                              : (font.Ascent() - font.Descent()) * s;
    }
    // For a rectangle from -25 to 25 and a block 30 high, the middle alignment gives 25 - 20 * 0.5
    // = 15, so the block spans 15 down to -15.
    const float top = r.y + r.height - (r.height - blockHeight) * (1 - align.v);

    float y = top;
    float minX = INFINITY, maxX = -INFINITY;
    result.quads.reserve(text.chars.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float baseline = y - font.Ascent() * line.scale;
        // The free space is negative for a line wider than the rectangle: at width 240 in 200, a
        // centred line starts 20 to the left of it.
        float pen = r.x + (r.width - line.width) * align.h;
        minX = std::min(minX, pen);
        maxX = std::max(maxX, pen + line.width);
        char32_t previous = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& sc = text.chars[i];
            if (IsSkipped(sc.codepoint)) continue;
            const char32_t c = Drawn(sc.codepoint);
            const float s = CharScale(sc, fontSize, base);
            pen += font.Kerning(previous, c) * s;
            const Glyph& g = font.GetGlyph(c);
            ++result.characterCount;
            if (g.visible) {
                GlyphQuad q;
                const float x0 = pen + g.left * s, x1 = x0 + g.width * s;
                const float y0 = baseline + g.bottom * s, y1 = y0 + g.height * s;
                q.bl = {x0, y0};
                q.tl = {x0, y1};
                q.tr = {x1, y1};
                q.br = {x1, y0};
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.page = g.slot.page;
                q.tagColor = sc.color.has_value();
                // A tag replaces the base colour but still fades with it: alpha 0.5 on a base
                // alpha of 0.5 gives 0.25.
                q.color = sc.color ? sc.color->WithAlpha(sc.color->a * baseColor.a) : baseColor;
                q.baseline = baseline;
                q.charIndex = static_cast<int>(i);
                result.quads.push_back(q);
            }
            pen += g.advance * s;
            previous = c;
        }
        y -= (li + 1 < lines.size()) ? font.LineHeight() * line.scale * settings.lineSpacing : 0;
        if (li + 1 == lines.size()) {
            // Descent is added as a signed value here and subtracted in blockHeight, so the height
            // of the bounds comes out equal to blockHeight.
            const float bottom = baseline + font.Descent() * line.scale;
            result.bounds = Rect{minX, bottom, maxX - minX, top - bottom};
        }
    }
    return result;
}

}  // namespace

namespace {

// Compares sizes only, not positions. The 0.01 absorbs float rounding when a block was scaled to
// match the rectangle exactly.
bool Fits(const TextLayoutResult& result, const Rect& rect) {
    const Rect& b = result.bounds;
    return b.width <= rect.width + 0.01f && b.height <= rect.height + 0.01f;
}

}  // namespace

// Growing is tried first and returns early when a larger size fits; otherwise the text's own size
// is laid out, and only then may Shrink reduce it.
TextLayoutResult LayoutText(const RichText& text, Font& font, const TextLayoutSettings& settings,
                            Color baseColor) {
    if (settings.grow > 1) {
        // The largest of a few sizes between the grown one and the text's own that fits.
        constexpr int kSteps = 4;
        for (int step = 0; step < kSteps; ++step) {
            // With grow 1.4 the factors are 1.4, 1.3, 1.2 and 1.1; factor 1 is left to the layout
            // below.
            const float factor = settings.grow - (settings.grow - 1) * step / kSteps;
            TextLayoutResult grown =
                LayoutAt(text, font, settings, settings.fontSize * factor, baseColor);
            if (Fits(grown, settings.rect)) return grown;
        }
    }
    TextLayoutResult result = LayoutAt(text, font, settings, settings.fontSize, baseColor);
    if (settings.overflow != TextOverflow::Shrink) return result;
    // Shrink in steps until the block fits; wrapping changes with the size, so measure again.
    float size = settings.fontSize;
    // The cap ends the loop for text that cannot fit, such as absolute sizes that ignore the
    // shrinking; the last attempt is then returned as it is. A block without width or height stops
    // it before the division.
    for (int attempt = 0; attempt < 12; ++attempt) {
        const Rect& b = result.bounds;
        if (Fits(result, settings.rect) || b.width <= 0 || b.height <= 0) break;
        const float factor =
            std::min(settings.rect.width / b.width, settings.rect.height / b.height);
        // A block of 300 x 40 in 200 x 50 gives 0.667, so 48 becomes 32. The upper limit of 0.97
        // makes each attempt smaller even when the ratio is close to 1, and the lower one keeps a
        // single step from overshooting too far.
        size *= std::clamp(factor, 0.5f, 0.97f);
        result = LayoutAt(text, font, settings, size, baseColor);
    }
    return result;
}

}  // namespace wg
