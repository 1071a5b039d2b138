// The title and level-select screens as a player meets them: drawn off-screen on a tall phone,
// the reference phone and a square tablet, driven through their real buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "tests/game/startup/FlowFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Drives the title, the level select, a menu, the popups and the mode carousel through their
// buttons and checks the state each click leaves behind. The first test runs once for each screen
// size, while the reward and carousel tests run once at the fixture's own size. Screenshots are
// saved for a person to look at: the tests assert that saving worked, not what the picture shows.
// A click that changes scene is followed by WaitForChange before the new scene is examined.
struct Screen {
    const char* name;
    wg::ScreenSize size;
};

class FlowScreens : public FlowTest, public ::testing::WithParamInterface<Screen> {
protected:
    std::filesystem::path Shot(const std::string& scene) {
        // The size's name keeps the runs from overwriting each other, as in title-tall.png.
        return wg::test::OutputFolder("screens") / (scene + "-" + GetParam().name + ".png");
    }
};

TEST_P(FlowScreens, TitleThenLevelSelectThroughTheirButtons) {
    // Set before the scene opens, so that it is built at this size from the start.
    app.Platform().SetSize(GetParam().size);
    Open("title");
    Wait(0.6);
    ASSERT_TRUE(ui.Screenshot(Shot("title")));

    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    WaitForChange();
    ASSERT_EQ(Scene(), "levelselect");
    EXPECT_EQ(PlayerData::ID, PlayerData::BASE_ID);
    Wait(0.6);
    ASSERT_TRUE(ui.Screenshot(Shot("levelselect")));

    ASSERT_TRUE(ui.Click("Canvas/Settings"));
    Wait(0.6);
    EXPECT_EQ(Menus().CurOpenMenu(), Menus().Menu(MenuController::kSettingsMenu));
    ASSERT_TRUE(ui.Screenshot(Shot("settings")));
    ASSERT_TRUE(ui.Click("SceneController/MenuCanvas/Menus/Settings/Panel/Close"));
    Wait(0.6);
    EXPECT_EQ(Menus().CurOpenMenu(), nullptr);
}

// Width to height is 9:16, 9:19.5 and 3:4 in turn.
INSTANTIATE_TEST_SUITE_P(Phones, FlowScreens,
                         ::testing::Values(Screen{"reference", {1080, 1920}},
                                           Screen{"tall", {1080, 2340}},
                                           Screen{"tablet", {1536, 2048}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class RewardScreens : public FlowTest {};

TEST_F(RewardScreens, ThePopupsOverTheLevelSelect) {
    const std::filesystem::path dir = wg::test::OutputFolder("screens");
    Open("levelselect");
    Menus().StartDailyReward(4);
    // The reward needs time to appear before it can be found and its button clicked.
    Wait(5.5);
    ASSERT_NE(app.Find("DailyRewardPrefab"), nullptr);
    ASSERT_TRUE(ui.Screenshot(dir / "dailyreward.png"));
    // The path starts at the reward's own root, not at the scene's Canvas.
    ASSERT_TRUE(ui.Click("DailyRewardPrefab/Canvas/Panel/Collect"));
    Wait(1);
    Menus().OnPopupDecision("Buy?", "Spend 500 coins on a Mystery Box?");
    Wait(0.5);
    ASSERT_TRUE(ui.Screenshot(dir / "decision.png"));
}

}  // namespace

namespace {

class Carousel : public FlowTest {};

TEST_F(Carousel, EachButtonStartsItsModeAndTheCarouselOpensOnTheLastModeItShows) {
    Open("levelselect");
    Wait(0.3);
    EXPECT_EQ(ui.LabelText("Canvas/Carousel/Card/Ribbon/TextType"), "Normal");
    ASSERT_TRUE(ui.Click("Canvas/Carousel/PrevArrow"));
    EXPECT_EQ(ui.LabelText("Canvas/Carousel/Card/Ribbon/TextType"), "Rapid Fire");
    ASSERT_TRUE(ui.Click("Canvas/Carousel/StartGame"));
    WaitForChange();
    ASSERT_EQ(Scene(), "game");
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::RapidFire);

    Controller().ReturnToLevelSelect();
    WaitForChange();
    // The mode chosen before the round outlives the scene change, so the carousel reopens on Rapid
    // Fire, not on the Normal it first showed.
    EXPECT_EQ(ui.LabelText("Canvas/Carousel/Card/Ribbon/TextType"), "Rapid Fire");
    ASSERT_TRUE(ui.Click("Canvas/DailyWord"));
    WaitForChange();
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::DailyWord);

    Controller().ReturnToLevelSelect();
    WaitForChange();
    ASSERT_TRUE(ui.Click("Canvas/Practice"));
    WaitForChange();
    ASSERT_EQ(Scene(), "game");
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::Practice);
    Controller().ReturnToLevelSelect();
    WaitForChange();
    // Practice was the last mode played but has no card, so the carousel falls back to Normal and
    // not to the earlier Rapid Fire.
    EXPECT_EQ(ui.LabelText("Canvas/Carousel/Card/Ribbon/TextType"), "Normal")
        << "the carousel does not show Practice";
}

}  // namespace
