// The store, the character creator and the two prize popups as a player meets them: drawn
// off-screen on the reference phone, a tall phone and a square tablet, driven through their
// real buttons, with every control the player needs inside the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/UiDriver.h"
#include "game/characters/ChibiCreator.h"
#include "game/characters/CustomizerController.h"
#include "game/progression/LevelUp.h"
#include "tests/game/menus/MetaGameFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Walks one player through level select, store, a bought mystery box, a level-up popup, the
// creator and back to level select, once per screen size. Each step builds on the one before: the
// store stays open under the popups and leads to the creator, while coins, skin colour and
// equipment carry through the static PlayerData. Buttons are found by object path, and the waits
// give each popup or scene time to appear before it is measured or clicked.
struct Screen {
    const char* name;
    wg::ScreenSize size;
};

class MetaGameScreens : public MetaGameTest, public ::testing::WithParamInterface<Screen> {
protected:
    // The size's name keeps the runs apart: "store" on the tall phone is written to
    // store-tall.png.
    std::filesystem::path Shot(const std::string& what) {
        return wg::test::OutputFolder("screens") / (what + "-" + GetParam().name + ".png");
    }
    // The object's centre lies on the screen.
    void ExpectOnScreen(const std::string& path) {
        // Only the centre is tested, so an edge may still stick out. A missing object ends this
        // helper, not the test that called it.
        const auto centre = ui.Center(path);
        ASSERT_TRUE(centre) << path;
        EXPECT_GT(centre->x, 0) << path;
        EXPECT_LT(centre->x, GetParam().size.x) << path;
        EXPECT_GT(centre->y, 0) << path;
        EXPECT_LT(centre->y, GetParam().size.y) << path;
    }
    wg::harness::UiDriver ui{app};
};

TEST_P(MetaGameScreens, StoreCreatorAndPrizes) {
    // Set before the scene opens, so the layout is measured at the same size ExpectOnScreen
    // compares with.
    app.Platform().SetSize(GetParam().size);
    for (int i : {0, 2, 3, 5, 7})
        PlayerData::UnlockEquipment(0, i, 0);
    for (int i : {1, 4})
        PlayerData::UnlockEquipment(3, i, 0);
    PlayerData::UnlockEquipment(4, 0, 0);
    PlayerData::NEWLY_UNLOCKED_EQ[0] = {3};
    // The purchase below must leave 2700, so the box has to cost 500 and the total has to start at
    // zero.
    PlayerData::AddCoins(3200);
    Open("levelselect");
    Wait(0.6);

    ASSERT_TRUE(ui.Click("Canvas/Store"));
    Wait(0.6);
    const std::string store = "SceneController/MenuCanvas/Menus/Store/";
    for (const char* part : {"Panel/MysteryBox", "Panel/MysterySkin", "GoToCreator", "Panel/Close"})
        ExpectOnScreen(store + part);
    ASSERT_TRUE(ui.Screenshot(Shot("store")));

    ASSERT_TRUE(ui.Click(store + "Panel/MysteryBox"));
    Wait(0.4);
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Buttons/Yes"));
    Wait(2.2);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 2700);
    ExpectOnScreen("ItemUnlockedPrefab/Canvas/Panel/Use");
    ASSERT_TRUE(ui.Screenshot(Shot("item-unlocked")));
    ASSERT_TRUE(ui.Click("ItemUnlockedPrefab/Canvas/Panel/Close"));
    // Closing does not remove the popup at once. It must be gone here, because a later search for
    // the same name has to find only a prize from the level-up.
    Wait(7);
    EXPECT_EQ(app.Find("ItemUnlockedPrefab"), nullptr) << "gone after its tail";

    Menus().ShowLevelUp(7, LevelUp::GrantPrize());
    Wait(2);
    ExpectOnScreen("LevelUpPrefab/Canvas/Panel/Collect");
    ASSERT_TRUE(ui.Screenshot(Shot("level-up")));
    ASSERT_TRUE(ui.Click("LevelUpPrefab/Canvas/Panel/Collect"));
    Wait(1);
    // The level's reward may be a prize of its own.
    if (app.Find("ItemUnlockedPrefab")) {
        // A popup left open would cover the store's button, and the driver's Click refuses a
        // covered one.
        ASSERT_TRUE(ui.Click("ItemUnlockedPrefab/Canvas/Panel/Close"));
        Wait(0.8);
    }

    ASSERT_TRUE(ui.Click(store + "GoToCreator"));
    ASSERT_TRUE(
        app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "chibicreator"; }, 3));
    // The scene's name changes before its wardrobe is ready, and the controller may not exist yet,
    // hence the null check ahead of pagesBuilt.
    ASSERT_TRUE(app.StepUntil(
        [] { return wg::Current<CustomizerController>::Get() && wg::Current<CustomizerController>::Get()->pagesBuilt; },
        20));
    Wait(1.2);
    for (const char* part :
         {"Done", "Store", "SwapSkin", "TakeOff", "Palette0", "Palette3",
          "Customizer/Wardrobe/Tabs/AccessoryTab/Tab", "Customizer/Wardrobe/Panel"})
        ExpectOnScreen(std::string("Canvas/") + part);
    ASSERT_TRUE(ui.Click("Canvas/Palette1"));
    Wait(0.3);
    ASSERT_TRUE(ui.Click("Canvas/Customizer/Wardrobe/Panel/Viewport/Shirt/CustomizerButton"));
    Wait(1.5);
    EXPECT_NE(wg::Current<ChibiCreator>::Get()->curEquip[0], -1);
    ASSERT_TRUE(ui.Screenshot(Shot("creator")));
    ASSERT_TRUE(ui.Click("Canvas/Customizer/Wardrobe/Tabs/HatTab/Tab"));
    Wait(0.4);
    ASSERT_TRUE(ui.Screenshot(Shot("creator-hats")));

    ASSERT_TRUE(ui.Click("Canvas/Done"));
    Wait(0.4);
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/PopupPrefab/Panel/Buttons/Yes"));
    ASSERT_TRUE(
        app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "levelselect"; }, 3));
    // Index 1 comes from the click on Palette1, so the creator's choices must have reached
    // PlayerData through the "Yes".
    EXPECT_EQ(PlayerData::GetCurrentSkinColorIndex(), 1);
    EXPECT_NE(PlayerData::GetEquipment()[0], -1);
    EXPECT_EQ(app.Logs().Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Phones, MetaGameScreens,
                         ::testing::Values(Screen{"reference", {1080, 1920}},
                                           Screen{"tall", {1080, 2400}},
                                           Screen{"tablet", {1536, 2048}},
                                           Screen{"square", {1600, 1600}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
