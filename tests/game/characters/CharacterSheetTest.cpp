// Draws every skin in its four palettes, and a row of outfits, off screen: the contact sheet
// of the characters (written to the test folder as characters.png), and a check that each
// character really covers its cell with its own colours.
#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "tests/game/characters/ChibiFixture.h"
#include "tests/support/ScratchFolder.h"

namespace chibi_testing {
namespace {

constexpr int kCellW = 120, kCellH = 150, kColumns = 9;
constexpr float kPixelsPerUnit = 26;
const wg::Color kBackground(0.93f, 0.95f, 0.9f, 1);

class CharacterSheet : public ChibiTest {
protected:
    void DrawAt(wg::DrawList& list, int cellX, int cellY) {
        wg::DrawContext context{list,
                                {},
                                nullptr,
                                {0, 0, kColumns * kCellW, 10 * kCellH},
                                {kColumns * kCellW, 10 * kCellH}};
        // Feet on the cell's floor, y up.
        context.worldToScreen = {
            kPixelsPerUnit, 0, 0, -kPixelsPerUnit, cellX + kCellW / 2.0f, cellY + kCellH - 10.0f};
        anim->ApplyState();
        anim->Submit(context);
    }
};

TEST_F(CharacterSheet, EverySkinInEveryPaletteDraws) {
    Make();
    const int width = kColumns * kCellW, height = 10 * kCellH;
    wg::DrawList list;
    list.ClearArea({0, 0, width, height}, kBackground);
    // Rows: the male skins in palettes 0..3, then the female ones; columns: the animals.
    const auto& skins = SkinSettings::ALL_SKINS;
    ASSERT_EQ(skins.size(), 18u);
    for (int animal = 0; animal < kColumns; ++animal) {
        for (int gender = 0; gender < 2; ++gender) {
            for (int palette = 0; palette < 4; ++palette) {
                chibi->SetNewSkin(skins[animal * 2 + gender], palette);
                DrawAt(list, animal * kCellW, (gender * 4 + palette) * kCellH);
            }
        }
    }
    // Two rows of outfits, each a matching set or a mix.
    const std::vector<std::vector<int>> outfits = {
        {0, 0, 0, 0, -1, 0}, {3, 4, 3, 2, 0, 1},  {5, 1, 1, 6, 2, 2},  {11, 8, 5, 7, 3, 4},
        {9, 9, 6, 8, 4, 5},  {7, 6, 4, 9, 5, 6},  {2, 3, 9, 10, 6, 7}, {10, 5, 2, 11, 7, 8},
        {4, 7, 8, 1, 9, 9},  {6, 2, 7, 3, -1, 3}, {8, 0, 0, 5, 8, 0},  {1, 4, 3, 4, 1, -1},
        {3, 8, 1, 0, 2, 4},  {0, 9, 5, 2, 3, 1},  {5, 5, 9, 6, 5, 5},  {11, 1, 2, 8, 7, 2},
        {9, 6, 4, 10, 9, 6}, {7, 3, 6, 11, 4, 7}};
    for (size_t i = 0; i < outfits.size(); ++i) {
        chibi->SetNewSkin(skins[(i * 5) % skins.size()], static_cast<int>(i % 4));
        Skel().SetSlotsToSetupPose();
        chibi->SetCostume(outfits[i]);
        DrawAt(list, static_cast<int>(i % kColumns) * kCellW,
               static_cast<int>(8 + i / kColumns) * kCellH);
    }
    EXPECT_EQ(app->Logs().Errors(), 0u);

    auto renderer = wg::SdlRenderer::Offscreen({width, height});
    renderer->Render(list);
    const auto image = renderer->ReadPixels();
    ASSERT_TRUE(image);
    // Each cell's centre (the belly) and its head are covered, not background.
    const wg::Rgba8 background = wg::ToRgba8(kBackground);
    auto covered = [&](int x, int y) {
        const wg::Rgba8 c = image->At(x, y);
        return c.r != background.r || c.g != background.g || c.b != background.b;
    };
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int cx = column * kCellW + kCellW / 2, floor = row * kCellH + kCellH - 10;
            EXPECT_TRUE(covered(cx, floor - int(1.1f * kPixelsPerUnit))) << row << "," << column;
            EXPECT_TRUE(covered(cx, floor - int(3.2f * kPixelsPerUnit))) << row << "," << column;
        }
    }
    // Palettes recolour: the Bunny's head fill differs between its palettes.
    const int bunnyX = 2 * kCellW + kCellW / 2 + int(0.8f * kPixelsPerUnit);
    const int headY = kCellH - 10 - int(3.4f * kPixelsPerUnit);
    EXPECT_NE(image->At(bunnyX, headY), image->At(bunnyX, kCellH + headY));

    EXPECT_TRUE(wg::SavePng(*image, wg::test::OutputFolder("") / "characters.png"));
}

}  // namespace
}  // namespace chibi_testing

namespace chibi_testing {
namespace {

// Frames of the body animations side by side (character-poses.png), and a check that the
// cheer's jump lifts the whole character.
TEST_F(CharacterSheet, BodyAnimationsMoveTheCharacter) {
    Make();
    chibi->SetNewSkin("Cat_F", 0);
    const std::vector<int> outfit = {4, 5, 0, 7, 1, 0};
    chibi->SetCostume(outfit);
    const std::vector<std::string> animations = {
        "sit1",     "cheer1", "wave1",   "frustrated1", "sad1",    "taunt2", "look1",
        "dressUp1", "idle2",  "eHappy1", "eAnger1",     "eUpset1", "blink2", "taunt1"};
    // Taller cells than the sheet's: the jump and the hat must stay inside them.
    const int cellH = 200, frames = 6, width = frames * kCellW;
    const int height = static_cast<int>(animations.size()) * cellH;
    wg::DrawList list;
    list.ClearArea({0, 0, width, height}, kBackground);
    wg::DrawContext context{list, {}, nullptr, {0, 0, width, height}, {width, height}};
    for (size_t row = 0; row < animations.size(); ++row) {
        const wg::Animation* animation = Skel().Data().FindAnimation(animations[row]);
        ASSERT_TRUE(animation) << animations[row];
        for (int f = 0; f < frames; ++f) {
            State().ClearTracks();
            chibi->SetSlotsToSetupPose(true);  // faces from the last row do not linger
            const std::string& name = animations[row];
            const int track = name == "sit1" ? 2 : name[0] == 'e' ? 1 : name == "blink2" ? 0 : 3;
            auto entry = State().SetAnimation(track, *animation, false);
            entry->mixDuration = 0;
            entry->SetTrackTime(animation->Duration() * f / (frames - 1));
            context.worldToScreen = {
                kPixelsPerUnit,           0, 0, -kPixelsPerUnit, f * kCellW + kCellW / 2.0f,
                (row + 1) * cellH - 10.0f};
            anim->ApplyState();
            anim->Submit(context);
        }
    }
    auto renderer = wg::SdlRenderer::Offscreen({width, height});
    renderer->Render(list);
    const auto image = renderer->ReadPixels();
    ASSERT_TRUE(image);
    // The highest covered row in a cell of the cheer: at rest, and at the top of the jump.
    const wg::Rgba8 background = wg::ToRgba8(kBackground);
    auto top = [&](int column, int row) {
        for (int y = row * cellH; y < (row + 1) * cellH; ++y)
            for (int x = column * kCellW; x < (column + 1) * kCellW; ++x) {
                const wg::Rgba8 c = image->At(x, y);
                if (c.r != background.r || c.g != background.g || c.b != background.b) return y;
            }
        return (row + 1) * cellH;
    };
    EXPECT_LT(top(2, 1), top(0, 1) - 5);  // mid-jump, well above the resting pose
    EXPECT_GT(top(5, 0), top(0, 0) + 5);  // seated, lower
    EXPECT_TRUE(wg::SavePng(*image, wg::test::OutputFolder("") / "character-poses.png"));
}

}  // namespace
}  // namespace chibi_testing
