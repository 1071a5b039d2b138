// The real program's path, screen by screen, through its buttons: the loader opens the title,
// the guest plays a round chosen on the level select, and comes back; the profile reaches the
// disk at the scene changes.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Prefs.h"
#include "game/menus/ButtonController.h"
#include "game/round/HUDController.h"
#include "game/round/TileController.h"
#include "game/startup/SceneController.h"
#include "tests/e2e/RoundWorld.h"

namespace {

class WholeFlow : public RoundWorld {
protected:
    std::string Scene() { return app.Scenes().ActiveScene().Name(); }
    bool ChangeTo(const std::string& scene) {
        return app.StepUntil(
            [&] {
                return Scene() == scene && wg::Current<SceneController>::Get() &&
                       !wg::Current<SceneController>::Get()->IsChangingScene();
            },
            10);
    }
};

TEST_F(WholeFlow, FromTheTitleToARoundAndBackWithTheCoinsOnTheBar) {
    ASSERT_TRUE(app.StepUntil([&] { return Scene() == "title"; }, 10));
    app.StepFrames(30);
    ASSERT_TRUE(ui.Click("Canvas/PlayAsGuest"));
    ASSERT_TRUE(ChangeTo("levelselect"));
    EXPECT_EQ(PlayerData::ID, PlayerData::BASE_ID);
    ASSERT_TRUE(ui.Click("Canvas/Carousel/NextArrow"));
    ASSERT_TRUE(ui.Click("Canvas/Carousel/StartGame"));
    ASSERT_TRUE(ChangeTo("game"));
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::Combos);
    EXPECT_FLOAT_EQ(wg::Current<SceneController>::Get()->topBar->alpha, 1);

    ASSERT_TRUE(app.StepUntil([&] { return Hud() && Hud()->EndPanelOpen(); }, 60));
    const int coins = PlayerData::GetCoinTotal();
    app.StepFrames(120);
    ASSERT_TRUE(ui.Click("Canvas/EndContainer/Buttons/LevelSelect"));
    ASSERT_TRUE(ChangeTo("levelselect"));
    EXPECT_EQ(ui.LabelText("Canvas/StatusBar/Coins/Amount"), std::to_string(coins));
    EXPECT_EQ(ui.LabelText("Canvas/Carousel/Card/Ribbon/TextType"), "Combos");
    EXPECT_FALSE(Prefs::UnsavedData) << "saved at the change";
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Error), 0u);
}

// The change out of the title waits for the locked-clothing lists, one item a frame; a second
// press of Play as Guest while it waits must not start them over (a player mashing the button
// would keep the title up for as long as they kept pressing).
TEST_F(WholeFlow, PlayAsGuestPressedAgainDuringTheChangeStartsNothingAgain) {
    auto pressGuest = [&] {
        app.Find("Buttons")->GetComponent<ButtonController>()->OnPlayAsGuest();
    };
    // Frames from a press until the lists are done.
    auto framesToLists = [&](int pressAgainAfter) {
        pressGuest();
        int frames = 0;
        while (StaticData::IS_LISTS_DONE && frames < 300) {
            app.Step();
            ++frames;
        }
        while (!StaticData::IS_LISTS_DONE && frames < 3000) {
            if (frames == pressAgainAfter) pressGuest();
            app.Step();
            ++frames;
        }
        return frames;
    };
    ASSERT_TRUE(app.StepUntil([&] { return Scene() == "title"; }, 10));
    app.StepFrames(30);
    const int once = framesToLists(-1);
    ASSERT_GT(once, 20) << "the lists take frames to build";
    ASSERT_TRUE(ChangeTo("levelselect"));
    wg::Current<SceneController>::Get()->LoadPreviousScene();
    ASSERT_TRUE(ChangeTo("title"));
    app.StepFrames(30);
    const int twice = framesToLists(once / 2);
    EXPECT_LE(twice, once + 2) << "the second press restarted the lists";
    EXPECT_TRUE(ChangeTo("levelselect"));
}

}  // namespace
