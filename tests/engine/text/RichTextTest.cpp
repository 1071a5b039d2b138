/*
 * Checks the rich text parser and, separately, the UTF-8 coder. ParseRichText yields one entry for
 * each visible character with its colour and size, and VisibleText joins the characters again, so
 * the table of markup can compare plain strings while the style tests look at single entries. Bad
 * input does not fail in either half: unknown markup stays as text, and invalid bytes turn into
 * replacement characters.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace wg {
namespace {

struct VisibleCase {
    const char* markup;
    const char* visible;
};

class VisibleTextTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleTextTest, TagsAreAppliedAndRemoved) {
    EXPECT_EQ(ParseRichText(GetParam().markup).VisibleText(), GetParam().visible);
}

// In "<<uppercase>a" the first bracket opens no known tag and stays, while the second starts a
// real one. The last case shows that capitals go beyond ASCII, and that ß is kept instead of
// growing to SS.
INSTANTIATE_TEST_SUITE_P(
    Markup, VisibleTextTest,
    ::testing::Values(
        VisibleCase{"<uppercase>listen</uppercase> up", "LISTEN up"},
        VisibleCase{"<uppercase>open", "OPEN"},  // unclosed lasts to the end
        VisibleCase{"<UpperCase>ok", "OK"},      // tag names ignore case
        VisibleCase{"<size=70%>small</size> big", "small big"},
        VisibleCase{"<color=#ffcc62>+50</color>", "+50"},
        VisibleCase{"<color=white><size=70%>x</color>y</size>z", "xyz"},  // closed out of order
        VisibleCase{"</color></size></uppercase>plain", "plain"},  // closing with nothing open
        VisibleCase{"a <b>bold</b>", "a <b>bold</b>"},             // unknown tags stay text
        VisibleCase{"<size=abc>x", "<size=abc>x"}, VisibleCase{"<color=#ggg>x", "<color=#ggg>x"},
        VisibleCase{"<size=70%", "<size=70%"},  // no closing bracket
        VisibleCase{"1 < 2 > 0", "1 < 2 > 0"}, VisibleCase{"<<uppercase>a", "<A"},
        VisibleCase{"<>", "<>"}, VisibleCase{"<uppercase>straße déjà", "STRAßE DÉJÀ"}));

TEST(RichText, StylesNestAndUnwind) {
    const RichText text =
        ParseRichText("a<color=#ff0000>b<size=50%>c<color=white>d</color>e</size>f");
    ASSERT_EQ(text.chars.size(), 6u);
    // Without a colour tag the colour is unset, which is not the same as white.
    EXPECT_FALSE(text.chars[0].color);
    EXPECT_EQ(*text.chars[1].color, Color(1, 0, 0));
    EXPECT_EQ(text.chars[2].sizeScale, 0.5f);
    EXPECT_EQ(*text.chars[3].color, Color::White());
    // Colour and size are tracked separately: the inner colour leaves the outer 50% in force.
    EXPECT_EQ(text.chars[3].sizeScale, 0.5f);
    EXPECT_EQ(*text.chars[4].color, Color(1, 0, 0));  // back to the outer colour
    EXPECT_EQ(text.chars[5].sizeScale, 1.0f);
    EXPECT_EQ(*text.chars[5].color, Color(1, 0, 0));  // the colour was never closed
}

TEST(RichText, ColourForms) {
    EXPECT_EQ(*ParseColor("#ffcc62"), Color::FromBytes(0xff, 0xcc, 0x62));
    // A fourth byte is alpha.
    EXPECT_EQ(*ParseColor("#FFCC6280"), Color::FromBytes(0xff, 0xcc, 0x62, 0x80));
    // In the short form each digit stands for a doubled one, so f means ff, or 1.
    EXPECT_EQ(*ParseColor("#f00"), Color(1, 0, 0));
    EXPECT_EQ(*ParseColor("White"), Color::White());
    // Five digits fit none of the accepted lengths.
    EXPECT_FALSE(ParseColor("#12345"));
    EXPECT_FALSE(ParseColor("sky"));
    // A size without a percent sign is absolute and goes to its own field, not to the scale.
    EXPECT_EQ(ParseRichText("<size=40>a").chars[0].absoluteSize, 40.0f);
    // Quotes around a tag's value are dropped.
    EXPECT_EQ(ParseRichText("<color=\"#00ff00\">a").chars[0].color, Color(0, 1, 0));
}

TEST(RichText, MarkupOffShowsTagsAsText) {
    EXPECT_EQ(ParseRichText("<uppercase>a", false).VisibleText(), "<uppercase>a");
}

TEST(Utf8, InvalidBytesBecomeOneReplacementEach) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const char32_t R = kReplacementCharacter;
    // Each rejected byte gives its own replacement, so a bad three-byte sequence gives three. The
    // case with a zero byte passes its length, because a plain literal would end at the zero.
    const Case cases[] = {
        {"\xC3\xA9", U"\u00E9"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80", {R}},                       // stray continuation
        {"a\xC3", {U'a', R}},                // cut off
        {"\xC0\xAF", {R, R}},                // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}},         // overlong, three bytes
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // past U+10FFFF
        {"\xFF\xFEx", {R, R, U'x'}},
        {std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const Case& c : cases) {
        // The bytes are printed escaped, since many of them are not valid text.
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded) << testing::PrintToString(c.bytes);
    }
    // Only valid text survives the round trip; a replaced byte could not be recovered.
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("h\xC3\xA9llo \xF0\x9F\x98\x80")),
              "h\xC3\xA9llo \xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace wg
