/*
 * Builds one table of skin names to sets of four palettes and copies a chosen palette's colours
 * into material properties. Init fills the table by parsing hex strings, and SetColors and
 * SetPaletteImageColors then look a palette up by name and index, pick three of its six colours
 * and hand them to Apply. The table is static and shared by all callers, so Init has to run before
 * the first lookup; until then a lookup finds nothing, logs an error and leaves the material as it
 * was.
 */
#include "game/characters/SkinSettings.h"

#include "engine/core/Log.h"

using wg::Color;

SkinSettings::ColorPalette::ColorPalette(const std::string& base, const std::string& outline,
                                         const std::array<std::string, 4>& hexColors)
    : baseColor(ConvertHexToColor(base)), outlineColor(ConvertHexToColor(outline)) {
    // The four entries keep the order of the literals in CreateColorPalettes, because the getters
    // below pick them by fixed position.
    for (size_t i = 0; i < hexColors.size(); ++i)
        otherColors[i] = ConvertHexToColor(hexColors[i]);
}

std::array<Color, 3> SkinSettings::ColorPalette::GetBodyColors() const {
    return {baseColor, outlineColor, otherColors[0]};
}

// The face is the one part whose fill is not baseColor: it takes otherColors[1], while the outline
// stays common to all three parts. The first Ape palette gives ffffff, 0a2025, d357a2.
std::array<Color, 3> SkinSettings::ColorPalette::GetFaceColors() const {
    return {otherColors[1], outlineColor, otherColors[2]};
}

std::array<Color, 3> SkinSettings::ColorPalette::GetAttachmentColors() const {
    return {baseColor, outlineColor, otherColors[3]};
}

// Expects six hex digits without a leading '#', red first: "a63100" becomes 0xa63100, which splits
// into 166, 49 and 0. Parsing ends at the first character that is not a hex digit, and fewer
// digits fill the low bytes, so "ff" comes out as pure blue.
Color SkinSettings::ConvertHexToColor(const std::string& hex) {
    const std::string html = "#" + hex;
    unsigned value = 0;
    try {
        // stoul throws when there is no digit to read or the number is too large. The catch then
        // leaves value at 0, so a bad string becomes black and start-up goes on.
        value = static_cast<unsigned>(std::stoul(html.substr(1), nullptr, 16));
    } catch (const std::exception&) {
        wg::Log::Error("Not a colour: " + html);
    }
    return Color::FromBytes((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

void SkinSettings::Init(const std::vector<std::string>& skinNames) {
    ALL_SKINS = skinNames;
    CreateColorPalettes();
    wg::Log::Info("SKIN_DICT Established");
    // Set last, so the flag is true only once both the names and the palettes are in place.
    isEstablished = true;
}

void SkinSettings::AddToPaletteDict(const std::string& skinName, bool bothGenders,
                                    std::shared_ptr<PaletteSet> palettes) {
    // Both keys hold the same shared pointer, so a change made through "Ape_M" also shows under
    // "Ape_F". With bothGenders false the name is used as it stands and must already carry its
    // suffix, as "Duck_F" does.
    if (bothGenders) {
        PALETTE_DICT[skinName + "_M"] = palettes;
        PALETTE_DICT[skinName + "_F"] = palettes;
    } else {
        PALETTE_DICT[skinName] = std::move(palettes);
    }
}

void SkinSettings::CreateColorPalettes() {
    // ColorPalette has no default constructor, so the array has to be built with all four palettes
    // at once.
    auto set = [](ColorPalette p0, ColorPalette p1, ColorPalette p2, ColorPalette p3) {
        return std::make_shared<PaletteSet>(PaletteSet{p0, p1, p2, p3});
    };
    // Each row is one palette, and its position is the index that callers pass, 0 to 3. Within a
    // row come fill, outline, then body secondary, face fill, face secondary and attachment
    // secondary. Reordering rows changes the look of any profile that has stored a colour index.
    AddToPaletteDict("Ape", true,
                     set({"464d4f", "0a2025", {"f1c6a7", "ffffff", "d357a2", "464d4f"}},
                         {"a63100", "5c2d1a", {"efac90", "ffffff", "ff3636", "a63100"}},
                         {"5e6d73", "123540", {"d5c1ad", "ffffff", "d34b64", "5e6d73"}},
                         {"dcdae2", "656074", {"d5b392", "ffffff", "d357b0", "dcdae2"}}));
    AddToPaletteDict("Bear", true,
                     set({"6b4427", "25160b", {"d5ae9f", "ffffff", "b95245", "6b4427"}},
                         {"b8692c", "622900", {"ffc9a0", "ffffff", "ab3b0b", "b8692c"}},
                         {"dbdbcc", "6a6a65", {"fdffd9", "ffffff", "c8529a", "dbdbcc"}},
                         {"df4775", "6b102b", {"ffc2c2", "ffffff", "ff4545", "df4775"}}));
    AddToPaletteDict("Bunny", true,
                     set({"d18873", "811e00", {"ffe4db", "ffffff", "d93a6a", "ffe4db"}},
                         {"7ab5fe", "003a86", {"ffffff", "ffffff", "c1272c", "ffffff"}},
                         {"ff7aac", "860031", {"ffffff", "ffffff", "c1272c", "ffffff"}},
                         {"ebdcd1", "695d54", {"ffffff", "ffffff", "ff6623", "ffffff"}}));
    AddToPaletteDict("Cat", true,
                     set({"867768", "523013", {"ffffff", "ffffff", "e66a6a", "867768"}},
                         {"916737", "2f1f0a", {"f9b879", "ffffff", "e66a86", "916737"}},
                         {"4f463d", "060400", {"e8ddd2", "ffffff", "e65f42", "4f463d"}},
                         {"e8ddd1", "544739", {"ac8a6c", "ffffff", "fa74b5", "e8ddd1"}}));
    AddToPaletteDict("Dog", true,
                     set({"b86240", "621e00", {"e8b4ac", "ffffff", "e65f5f", "b86240"}},
                         {"564644", "030202", {"eca452", "ffffff", "de4828", "564644"}},
                         {"4f5658", "0b1313", {"dfe6ec", "ffffff", "e65f5f", "4f5658"}},
                         {"e8b857", "855700", {"e8dbac", "ffffff", "e66216", "e8b857"}}));
    // The ducks are registered one by one because their palettes differ by gender: the first rows
    // differ only in the body secondary, fff8ec against ffe8cc. They are also the only skins here
    // whose face fill is not white.
    AddToPaletteDict("Duck_F", false,
                     set({"ffdeac", "795f38", {"fff8ec", "faaf3a", "c1272c", "ffdeac"}},
                         {"d9ae70", "755c36", {"a88755", "faaf3a", "c10089", "7d5eff"}},
                         {"b9672c", "5f391d", {"c2a67b", "715239", "e64d39", "8f5e13"}},
                         {"37403e", "020706", {"c5e8e8", "5c7b7b", "d96f43", "c5e8e8"}}));
    AddToPaletteDict("Duck_M", false,
                     set({"ffdeac", "795f38", {"ffe8cc", "faaf3a", "c1272c", "ffdeac"}},
                         {"bc7e23", "64502e", {"36b515", "faaf3a", "c1272c", "ffca7c"}},
                         {"dbc9b1", "693d40", {"d95a00", "715239", "c1272c", "55442a"}},
                         {"9e5800", "464138", {"bea999", "7dd5d5", "c43434", "55442a"}}));
    AddToPaletteDict("Lion", true,
                     set({"ffc97a", "862300", {"ffffff", "ffffff", "c12727", "f05a23"}},
                         {"914416", "22140f", {"e8ad99", "ffffff", "c12727", "291a14"}},
                         {"d5763d", "692500", {"ffc775", "ffffff", "d5234e", "823013"}},
                         {"ffe9bb", "82582a", {"ffffff", "ffffff", "ff669e", "ffbc71"}}));
    AddToPaletteDict("Monkey", true,
                     set({"8f441e", "622000", {"ffcaa2", "ffffff", "eb4930", "8f441e"}},
                         {"bab8c6", "565558", {"8a8895", "ffffff", "ff9393", "bab8c6"}},
                         {"d1c5ad", "675d4b", {"f58491", "ffffff", "ff56a8", "d1c5ad"}},
                         {"cc5317", "732500", {"a0ddff", "ffffff", "ff776d", "cc5317"}}));
    // Here the attachment secondary repeats the outline colour of its row, as 863c00 does in the
    // first.
    AddToPaletteDict("Tiger", true,
                     set({"ff9036", "863c00", {"ffffff", "ffffff", "c12727", "863c00"}},
                         {"fff5ec", "685f6f", {"ffffff", "ffffff", "ff73d0", "685f6f"}},
                         {"ffcfa8", "893c33", {"ffffff", "ffffff", "ff6234", "893c33"}},
                         {"9292a2", "4d4d52", {"ffffff", "ffffff", "e65f79", "4d4d52"}}));
}

// Expects fill, outline, secondary in that order, as the three getters return them.
void SkinSettings::Apply(wg::Material& mat, const std::array<Color, 3>& colors) {
    mat.SetColor("_Color", colors[0]);
    mat.SetColor("_ColorOutline", colors[1]);
    mat.SetColor("_ColorSecondary", colors[2]);
}

const SkinSettings::ColorPalette* SkinSettings::FindPalette(const std::string& skinName,
                                                            int index) {
    // find is used instead of operator[], which would insert an empty pointer for an unknown name
    // and make a later lookup dereference it.
    auto it = PALETTE_DICT.find(skinName);
    if (it == PALETTE_DICT.end() || index < 0 || index >= 4) {
        // Callers pass names from the skeleton or the profile; a damaged profile must not crash.
        wg::Log::Error("No palette " + std::to_string(index) + " for skin \"" + skinName + "\"");
        return nullptr;
    }
    // The pointer leads into the shared set and does not own it. It must not be kept across
    // ResetForTests or another Init, which can free the set.
    return &(*it->second)[index];
}

void SkinSettings::SetColors(wg::Material& mat, const std::string& skinName, int index) {
    const ColorPalette* found = FindPalette(skinName, index);
    if (!found) return;
    const ColorPalette& palette = *found;
    const std::string& name = mat.Name();
    // Position 6 is the seventh character. A name of six characters or fewer yields '\0' and so
    // falls through to the face colours instead of reading past the end.
    const char selector = name.size() > 6 ? name[6] : '\0';
    if (selector == 'A')
        Apply(mat, palette.GetAttachmentColors());
    else if (selector == 'B')
        Apply(mat, palette.GetBodyColors());
    else
        Apply(mat, palette.GetFaceColors());
}

void SkinSettings::SetPaletteImageColors(wg::Material& mat, const std::string& skinName,
                                         int index) {
    if (const ColorPalette* palette = FindPalette(skinName, index))
        Apply(mat, palette->GetBodyColors());
}

// The shuffle generator is left alone, so its sequence continues across a reset.
void SkinSettings::ResetForTests() {
    isEstablished = false;
    ALL_SKINS.clear();
    PALETTE_DICT.clear();
}
