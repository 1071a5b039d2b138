// The buttons that ask for an advert before they act: they count toward the pacing only from
// the game scene, and their action waits until the advert is closed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Templates.h"

#include "game/menus/AdController.h"
#include "game/menus/ButtonController.h"
#include "game/menus/Interstitial.h"
#include "game/round/Tile.h"
#include "game/round/TileController.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class AdButtons : public FlowTest {
protected:
    ButtonController& B() { return *app.Find("Buttons")->GetComponent<ButtonController>(); }
    AdController& Ads() { return *wg::Current<AdController>::Get(); }
    // Opens the game scene and waits for every network to have an ad ready.
    void OpenGameWithAdsReady() {
        Open("game");
        Wait(4.5);
        ASSERT_TRUE(wg::Current<AdController>::Get());
    }
    // A bare board on the stand-in game scene, for a new game to deal on: the clock runs again
    // only once a word is dealt.
    void GiveTheGameABoard() {
        StaticData::START_WORDS() = {"garden"};
        StaticData::START_WORDS_COMBOS() = {5};
        wg::Templates::Register(TileController::kTilePrefab,
                                [](wg::GameObject& root) { root.AddComponent<Tile>(); });
        wg::GameObject& root = wg::GameObject::Create("Round");
        auto& board = root.AddComponent<TileController>();
        board.startContainer = &wg::GameObject::Create("Start", &root);
        board.endContainer = &wg::GameObject::Create("End", &root);
        wg::GameObject& empties = wg::GameObject::Create("Empties", &root);
        for (int i = 0; i < 10; ++i)
            wg::GameObject::Create("Slot" + std::to_string(i), &empties);
        board.emptiesContainer = &empties;
        B().round.board = &board;
        app.Step();
    }
    void CloseAdvert() {
        Wait(Interstitial::kCloseAfterSeconds + 0.1);
        ASSERT_TRUE(ui.Click("Interstitial/AdClose"));
        app.Step();
    }
};

TEST_F(AdButtons, ANewGameDueAnAdvertStartsOnlyOnceTheAdvertIsClosed) {
    OpenGameWithAdsReady();
    GiveTheGameABoard();
    Ads().gamesSinceAd = 4;
    StaticData::IS_PAUSED = true;  // the round is over
    B().OnNewGame();
    ASSERT_TRUE(Interstitial::Current);
    Wait(2);
    EXPECT_TRUE(StaticData::IS_PAUSED) << "the new game waits for the advert";
    CloseAdvert();
    EXPECT_FALSE(StaticData::IS_PAUSED);
    EXPECT_EQ(Ads().gamesSinceAd, 0);
}

TEST_F(AdButtons, LeavingTheGameForTheModesWaitsForTheAdvert) {
    OpenGameWithAdsReady();
    Ads().gamesSinceAd = 4;
    B().OnQuitGame();
    ASSERT_TRUE(Interstitial::Current);
    WaitForChange();
    EXPECT_EQ(Scene(), "game");
    CloseAdvert();
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
}

TEST_F(AdButtons, OnlyTheGameScenesLeavingButtonsCount) {
    OpenGameWithAdsReady();
    B().OnReturnToLevelSelect();
    WaitForChange();
    ASSERT_EQ(Scene(), "levelselect");
    EXPECT_EQ(Ads().gamesSinceAd, 1);
    B().OnStartGame("Normal");
    WaitForChange();
    ASSERT_EQ(Scene(), "game");
    EXPECT_EQ(Ads().gamesSinceAd, 1) << "starting from the modes does not count";
    B().OnLoadCreatorScene();
    WaitForChange();
    ASSERT_EQ(Scene(), "chibicreator");
    EXPECT_EQ(Ads().gamesSinceAd, 2);
    B().OnReturnToLevelSelect();
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
    EXPECT_EQ(Ads().gamesSinceAd, 2) << "outside the game scene it leaves at once";
}

TEST_F(AdButtons, LeavingAPracticeRoundNeitherCountsNorWaits) {
    StaticData::GAMETYPE_SELECTED = StaticData::GAMETYPE::Practice;
    OpenGameWithAdsReady();
    GiveTheGameABoard();
    Ads().gamesSinceAd = 4;
    StaticData::IS_PAUSED = true;  // the round is over
    B().OnNewGame();
    EXPECT_FALSE(Interstitial::Current);
    EXPECT_FALSE(StaticData::IS_PAUSED) << "the new game starts at once";
    B().OnQuitGame();
    EXPECT_FALSE(Interstitial::Current);
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
    EXPECT_EQ(Ads().gamesSinceAd, 4);
}

}  // namespace
