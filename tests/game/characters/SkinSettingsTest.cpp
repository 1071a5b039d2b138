/*
 * Checks the table that maps skin names to colour palettes and the way a palette is written into a
 * material as fill, outline and secondary colour. The table is static, so the fixture rebuilds it
 * before each test and clears it afterwards. SetColors chooses its three colours by the material's
 * name, while SetPaletteImageColors doesn't look at the name. The remaining tests cover
 * initialisation and the generic shuffle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/testing/LogCapture.h"
#include "game/characters/SkinSettings.h"

namespace {

class SkinSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkinSettings::ResetForTests();
        SkinSettings::CreateColorPalettes();
    }
    void TearDown() override { SkinSettings::ResetForTests(); }
};

// Splits 0xRRGGBB into bytes: 0xd18873 gives red 209, green 136 and blue 115.
wg::Color Hex(unsigned rgb) {
    return wg::Color::FromBytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

TEST_F(SkinSettingsTest, RegistersEighteenSkinsOverTenPaletteArrays) {
    EXPECT_EQ(SkinSettings::PALETTE_DICT.size(), 18u);
    // Collects addresses, so skins that share one array count once. Two arrays with equal contents
    // would still count as two.
    std::set<const SkinSettings::PaletteSet*> arrays;
    for (const auto& [name, set] : SkinSettings::PALETTE_DICT)
        arrays.insert(set.get());
    EXPECT_EQ(arrays.size(), 10u);
    EXPECT_EQ(SkinSettings::PALETTE_DICT.at("Bunny_M"), SkinSettings::PALETTE_DICT.at("Bunny_F"));
    EXPECT_NE(SkinSettings::PALETTE_DICT.at("Duck_M"), SkinSettings::PALETTE_DICT.at("Duck_F"));
    // Spot checks across the table: first, a duck-only row, and the last entry.
    EXPECT_EQ(SkinSettings::PALETTE_DICT.at("Ape_F")->at(0).baseColor, Hex(0x464d4f));
    EXPECT_EQ(SkinSettings::PALETTE_DICT.at("Duck_M")->at(1).otherColors[0], Hex(0x36b515));
    EXPECT_EQ(SkinSettings::PALETTE_DICT.at("Duck_F")->at(1).otherColors[3], Hex(0x7d5eff));
    EXPECT_EQ(SkinSettings::PALETTE_DICT.at("Tiger_M")->at(3).Outline(), Hex(0x4d4d52));
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(SkinSettings::ConvertHexToColor("d18873").a, 1.0f);
}

// One material name with the three colours expected for it, each written as 0xRRGGBB.
struct MaterialCase {
    const char* materialName;
    unsigned fill, outline, secondary;
};

class SkinSettingsMaterials : public SkinSettingsTest,
                              public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(SkinSettingsMaterials, CharacterSixOfTheNameSelectsTheTriple) {
    // Bunny_F palette 0: base d18873, outline 811e00, others ffe4db ffffff d93a6a ffe4db.
    const MaterialCase& c = GetParam();
    wg::Material material(wg::Shading::CharacterPalette, c.materialName);
    SkinSettings::SetColors(material, "Bunny_F", 0);
    EXPECT_EQ(material.GetColor("_Color"), Hex(c.fill));
    EXPECT_EQ(material.GetColor("_ColorOutline"), Hex(c.outline));
    EXPECT_EQ(material.GetColor("_ColorSecondary"), Hex(c.secondary));
}

// "Chibi_" fills positions 0 to 5, so position 6 holds the B, A or F that decides. "Short" has no
// position 6 and gets the same colours as the face: the second and third of the other colours as
// fill and secondary.
INSTANTIATE_TEST_SUITE_P(Triples, SkinSettingsMaterials,
                         ::testing::Values(MaterialCase{"Chibi_Body", 0xd18873, 0x811e00, 0xffe4db},
                                           MaterialCase{"Chibi_Attachments", 0xd18873, 0x811e00,
                                                        0xffe4db},
                                           MaterialCase{"Chibi_Face", 0xffffff, 0x811e00, 0xd93a6a},
                                           MaterialCase{"Short", 0xffffff, 0x811e00, 0xd93a6a}));

// Bunny_F has ffe4db both first and last among its other colours, so it can't show whether body
// and attachments read different entries. Lion_M has different colours there.
TEST_F(SkinSettingsTest, AttachmentAndBodyTriplesDifferInTheirSecondary) {
    wg::Material attachments(wg::Shading::CharacterPalette, "Chibi_Attachments");
    wg::Material body(wg::Shading::CharacterPalette, "Chibi_Body");
    SkinSettings::SetColors(attachments, "Lion_M", 0);
    SkinSettings::SetColors(body, "Lion_M", 0);
    EXPECT_EQ(attachments.GetColor("_ColorSecondary"), Hex(0xf05a23));  // the mane
    EXPECT_EQ(body.GetColor("_ColorSecondary"), Hex(0xffffff));
}

TEST_F(SkinSettingsTest, SwatchesAlwaysTakeTheBodyColours) {
    wg::Material swatch(wg::Shading::CharacterPalette, "Swatch");
    // "Swatch" ends at position 5, so choosing by name would treat it like "Short". Palette 1 also
    // shows that the index is respected.
    SkinSettings::SetPaletteImageColors(swatch, "Bunny_F", 1);
    EXPECT_EQ(swatch.GetColor("_Color"), Hex(0x7ab5fe));
    EXPECT_EQ(swatch.GetColor("_ColorOutline"), Hex(0x003a86));
    EXPECT_EQ(swatch.GetColor("_ColorSecondary"), Hex(0xffffff));
}

TEST_F(SkinSettingsTest, UnknownSkinOrPaletteLogsAndLeavesTheMaterial) {
    wg::harness::LogCapture log;
    wg::Material material(wg::Shading::CharacterPalette, "Chibi_Body");
    SkinSettings::SetColors(material, "Zebra_F", 0);
    // Palette indices start at 0, so 4 lies beyond the palettes of Cat_F.
    SkinSettings::SetColors(material, "Cat_F", 4);
    EXPECT_EQ(log.Errors(), 2u);
    // The property would exist after any successful call, so its absence shows that both failed
    // before writing.
    EXPECT_FALSE(material.HasProperty("_Color"));
}

TEST_F(SkinSettingsTest, InitStoresTheSkinsOnceAndLogs) {
    // Drops the palettes built by SetUp, so the 18 entries found below must come from Init. It
    // registers all of them even though only two skins are passed.
    SkinSettings::ResetForTests();
    wg::harness::LogCapture log;
    SkinSettings::Init({"Ape_M", "Ape_F"});
    EXPECT_TRUE(SkinSettings::isEstablished);
    EXPECT_EQ(SkinSettings::ALL_SKINS, (std::vector<std::string>{"Ape_M", "Ape_F"}));
    EXPECT_EQ(SkinSettings::PALETTE_DICT.size(), 18u);
    EXPECT_TRUE(log.Contains(wg::LogLevel::Info, "SKIN_DICT Established"));
}

TEST_F(SkinSettingsTest, ShuffleKeepsTheElements) {
    std::vector<int> none, one{7}, many(20);
    std::iota(many.begin(), many.end(), 0);
    SkinSettings::Shuffle(none);
    SkinSettings::Shuffle(one);
    // Shuffles a copy and keeps the ordered original for comparison. The new order isn't checked,
    // because a shuffle may by chance return the old one.
    std::vector<int> shuffled = many;
    SkinSettings::Shuffle(shuffled);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), many.begin()));
    std::vector<std::string> names{"a", "b", "c"};
    SkinSettings::Shuffle(names);  // generic over the element type
    EXPECT_EQ(names.size(), 3u);
}

}  // namespace
