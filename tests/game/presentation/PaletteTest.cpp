// A palette colour written into a label's text is read back by the rich text as that colour.
#include "game/presentation/Palette.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/RichText.h"

namespace {

struct TagCase {
    wg::Color color;
    const char* tag;
};

class ColorTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(ColorTags, WriteTheBytesAndReadBackAsTheColour) {
    const std::string tag = palette::ColorTag(GetParam().color);
    EXPECT_EQ(tag, GetParam().tag);
    const std::string hex = tag.substr(7, tag.size() - 8);  // between "<color=" and ">"
    EXPECT_EQ(wg::ParseColor(hex), GetParam().color) << hex;
}

INSTANTIATE_TEST_SUITE_P(
    Palette, ColorTags,
    ::testing::Values(TagCase{palette::kHighlightGold, "<color=#ffcc62>"},
                      TagCase{palette::kTextRim, "<color=#341e5cd2>"},  // alpha when not opaque
                      TagCase{palette::kShowcaseInk, "<color=#6b472c>"},
                      TagCase{palette::kEndListPill, "<color=#ffffff2e>"}));

}  // namespace
