/*
 * Checks that rich text turns into positioned glyph quads with the right widths, lines, sizes and
 * colours. Each test gets a font from Font::Get, parses a string with ParseRichText and passes
 * both to LayoutText with settings that usually start from Wide. The assertions read only the
 * returned result: its quads, bounds, character count and font size. Coordinates are y-up, so an
 * earlier line has a larger baseline than a later one.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace wg {
namespace {

TextLayoutSettings Wide(TextAlign align = TextAlign::Left) {
    TextLayoutSettings s;
    s.fontSize = Font::kDefaultBaseSize;
    s.rect = {0, 0, 2000, 200};
    s.align = align;
    return s;
}

float Width(const TextLayoutResult& r) {
    return r.bounds.width;
}

TEST(TextLayout, AdvancesIncludeKerningLikeTheFontsOwnMeasure) {
    auto font = Font::Get("");
    ASSERT_FALSE(font->IsPlaceholder());
    // The face is opened at the same size that Wide lays out at, so the two widths compare without
    // scaling. The path is absolute, so the test needs this font installed on the machine.
    TTF_Font* face = TTF_OpenFont("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                  Font::kDefaultBaseSize);
    ASSERT_NE(face, nullptr);
    // These words hold pairs such as AV and To that kerning pulls together. Adding up plain
    // advances would come out wider than SDL_ttf's measure.
    for (const char* word : {"WAVY", "AVATAR", "To"}) {
        int w = 0, h = 0;
        TTF_SizeUTF8(face, word, &w, &h);
        EXPECT_NEAR(Width(LayoutText(ParseRichText(word), *font, Wide())), w, 2.0f) << word;
    }
    TTF_CloseFont(face);
}

TEST(TextLayout, OneQuadPerVisibleCharacterWithItsIndexAndBaseline) {
    auto font = Font::Get("");
    const RichText text = ParseRichText("ab c\td");
    const TextLayoutResult r = LayoutText(text, *font, Wide());
    // Space and tab count as characters but make no quad: six characters, four quads, with indices
    // 2 and 4 skipped. This has to be an ASSERT because the loop indexes the four-entry
    // expectedIndex by quad.
    ASSERT_EQ(r.quads.size(), 4u);
    EXPECT_EQ(r.characterCount, 6);
    const int expectedIndex[] = {0, 1, 3, 5};
    for (size_t i = 0; i < r.quads.size(); ++i) {
        const GlyphQuad& q = r.quads[i];
        EXPECT_EQ(q.charIndex, expectedIndex[i]);
        EXPECT_EQ(q.baseline, r.quads[0].baseline);
        EXPECT_LT(q.bl.x, q.tr.x);
        EXPECT_LT(q.bl.y, q.tr.y);
        EXPECT_LE(q.bl.y, q.baseline + 0.5f);  // letters sit on the baseline
        if (i > 0) {
            EXPECT_GT(q.bl.x, r.quads[i - 1].bl.x);
        }
    }
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
    auto font = Font::Get("");
    const RichText text = ParseRichText("Hello");
    TextLayoutSettings s = Wide(TextAlign::Center);
    // The rectangle runs from -500 to 500 across and from -100 to 100 up, so its centre is the
    // origin. The expected right edge is -500 + 1000 = 500 and the expected top is -100 + 200 =
    // 100.
    s.rect = {-500, -100, 1000, 200};
    const TextLayoutResult centre = LayoutText(text, *font, s);
    EXPECT_NEAR(centre.bounds.x + centre.bounds.width / 2, 0, 0.5f);
    EXPECT_NEAR(centre.bounds.y + centre.bounds.height / 2, 0, 0.5f);
    s.align = TextAlign::TopRight;
    const TextLayoutResult topRight = LayoutText(text, *font, s);
    EXPECT_NEAR(topRight.bounds.x + topRight.bounds.width, 500, 0.5f);
    EXPECT_NEAR(topRight.bounds.y + topRight.bounds.height, 100, 0.5f);
    s.align = TextAlign::BottomLeft;
    const TextLayoutResult bottomLeft = LayoutText(text, *font, s);
    EXPECT_NEAR(bottomLeft.bounds.x, -500, 0.5f);
    EXPECT_NEAR(bottomLeft.bounds.y, -100, 0.5f);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksAtNewlines) {
    auto font = Font::Get("");
    TextLayoutSettings s = Wide();
    const float oneWord = Width(LayoutText(ParseRichText("garden"), *font, s));
    // One and a half words of width fits one "garden" but not two, so three words must take three
    // lines.
    s.rect.width = oneWord * 1.5f;
    s.wrap = true;
    const TextLayoutResult wrapped = LayoutText(ParseRichText("garden garden garden"), *font, s);
    std::vector<float> baselines;
    // Counts lines by noting each change of baseline between neighbouring quads, which relies on
    // quads arriving line by line.
    for (const GlyphQuad& q : wrapped.quads)
        if (baselines.empty() || baselines.back() != q.baseline) baselines.push_back(q.baseline);
    EXPECT_EQ(baselines.size(), 3u);
    EXPECT_LE(wrapped.bounds.width, s.rect.width);
    // The rectangle is still narrow here, but with wrap off only the newlines in the text break
    // lines.
    s.wrap = false;
    const TextLayoutResult lines = LayoutText(ParseRichText("a\nb\n\nc"), *font, s);
    ASSERT_EQ(lines.quads.size(), 3u);
    const float step = lines.quads[0].baseline - lines.quads[1].baseline;
    EXPECT_NEAR(step, font->LineHeight(), 0.01f);
    // The empty line between b and c has no quad yet takes a full line height, so their baselines
    // are two steps apart.
    EXPECT_NEAR(lines.quads[1].baseline - lines.quads[2].baseline, 2 * step, 0.01f);
}

TEST(TextLayout, SizeTagsScaleTheirCharactersAndShrinkFits) {
    auto font = Font::Get("");
    // The size tag is never closed, so it holds to the end of the text and the second H is laid
    // out at half size.
    const TextLayoutResult r = LayoutText(ParseRichText("H<size=50%>H"), *font, Wide());
    ASSERT_EQ(r.quads.size(), 2u);
    const float big = r.quads[0].tl.y - r.quads[0].bl.y;
    const float small = r.quads[1].tl.y - r.quads[1].bl.y;
    EXPECT_NEAR(small, big / 2, 1.0f);

    TextLayoutSettings s = Wide();
    s.rect.width = 100;
    s.overflow = TextOverflow::Shrink;
    // The result reports the size that was finally used, while s.fontSize keeps the size asked
    // for, so comparing them shows that shrinking took place.
    const TextLayoutResult shrunk = LayoutText(ParseRichText("SHRINKING"), *font, s);
    EXPECT_LE(shrunk.bounds.width, 100.5f);
    EXPECT_LT(shrunk.fontSize, s.fontSize);
}

TEST(TextLayout, TagColoursKeepTheLabelsAlpha) {
    auto font = Font::Get("");
    const TextLayoutResult r =
        LayoutText(ParseRichText("a<color=#ffcc62>b"), *font, Wide(), Color(0, 0, 1, 0.5f));
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_EQ(r.quads[0].color, Color(0, 0, 1, 0.5f));
    // The tag supplies red, green and blue only. The alpha of 0.5 still comes from the base colour
    // passed to LayoutText, so a faded label fades its tagged parts too.
    EXPECT_EQ(r.quads[1].color, Color::FromBytes(0xff, 0xcc, 0x62).WithAlpha(0.5f));
}

TEST(TextLayout, AnyBytesLayOutAndAMissingFontDrawsBoxes) {
    // Capturing starts before the first Get of the face, because that lookup is the one that logs.
    harness::LogCapture logs;
    auto missing = Font::Get("NoSuchFace");
    EXPECT_TRUE(missing->IsPlaceholder());
    EXPECT_EQ(logs.Count(LogLevel::Error, "NoSuchFace"), 1u);
    Font::Get("NoSuchFace");
    EXPECT_EQ(logs.Count(LogLevel::Error, "NoSuchFace"), 1u);  // said once
    EXPECT_EQ(LayoutText(ParseRichText("ab"), *missing, Wide()).quads.size(), 2u);

    auto font = Font::Get("");
    std::string bytes;
    // Adds every byte value once, including zero, which std::string keeps. The counter is an int
    // because a char could not reach 256. In this rising order no bytes from 0x80 up form a valid
    // UTF-8 sequence.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    const TextLayoutResult r = LayoutText(ParseRichText(bytes), *font, Wide());
    // ASCII has 94 visible characters, 0x21 to 0x7E, so the limit lets a few go missing, for
    // instance if "<=>" is taken for a tag.
    EXPECT_GT(r.quads.size(), 90u);
    for (const GlyphQuad& q : r.quads) {
        EXPECT_GE(q.uvMin.x, 0);
        EXPECT_LE(q.uvMax.y, 1);
    }
    EXPECT_TRUE(LayoutText(ParseRichText(""), *font, Wide()).quads.empty());
}

}  // namespace
}  // namespace wg
