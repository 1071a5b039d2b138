/*
 * Checks which mode the carousel opens on, how its arrows wrap and which mode a start selects.
 * Open puts the last mode into static state, builds a bare carousel with two labels and runs a
 * frame. The remembered carousel mode outlives each Open, which is how one test can follow several
 * rounds in a row.
 */
#include "game/round/GameSelectController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Label.h"

namespace {

using G = StaticData::GAMETYPE;

class CarouselTest : public ::testing::Test {
protected:
    // LAST_CAROUSEL_MODE is static, so without this a test would inherit the mode left by the one
    // before it.
    CarouselTest() { GameSelectController::LAST_CAROUSEL_MODE = G::Normal; }
    GameSelectController& Open(G lastMode) {
        StaticData::ResetSession();
        StaticData::GAMETYPE_SELECTED = lastMode;
        wg::GameObject& root = wg::GameObject::Create("Carousel");
        auto& select = root.AddComponent<GameSelectController>();
        select.textType = &wg::GameObject::Create("Type", &root).AddComponent<wg::ui::Label>();
        select.textDesc = &wg::GameObject::Create("Desc", &root).AddComponent<wg::ui::Label>();
        // Counts the loads instead of changing scene, so StartGame can be called with no game
        // scene registered.
        select.loadGame = [this] { ++gamesLoaded; };
        app.Step();
        return select;
    }

    wg::harness::HeadlessApp app;
    int gamesLoaded = 0;
};

TEST_F(CarouselTest, OpensOnTheLastModeAndWrapsBothWays) {
    GameSelectController& select = Open(G::RapidFire);
    // The order is Normal 0, Combos 1, Rapid Fire 2, so the next step from 2 wraps to 0 and the
    // previous one from 0 wraps back to 2.
    EXPECT_EQ(select.Index(), 2);
    EXPECT_EQ(select.textType->text, "Rapid Fire");
    select.NextArrow();
    EXPECT_EQ(select.Type(), G::Normal);
    EXPECT_EQ(select.textType->text, "Normal");
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(select.textDesc->text.rfind("Face-off against the clock", 0), 0u);
    select.PrevArrow();
    EXPECT_EQ(select.Type(), G::RapidFire);
    select.PrevArrow();
    EXPECT_EQ(select.Type(), G::Combos);
    EXPECT_EQ(select.textType->text, "Combos");
}

// The modes with buttons of their own are never among the carousel's three.
TEST_F(CarouselTest, AfterAModeOfItsOwnButtonItOpensOnNormalAndStepsTheThree) {
    for (G own : {G::DailyWord, G::Practice}) {
        GameSelectController& select = Open(own);
        EXPECT_EQ(select.Index(), 0);
        EXPECT_EQ(select.Type(), G::Normal);
        std::vector<G> seen;
        for (int i = 0; i < 3; ++i) {
            select.NextArrow();
            seen.push_back(select.Type());
        }
        EXPECT_EQ(seen, (std::vector<G>{G::Combos, G::RapidFire, G::Normal}));
    }
}

// A practice round comes back to the carousel mode of the round before it; a Daily Word round
// counts as Normal, as the rules turn it.
TEST_F(CarouselTest, AfterPracticeItOpensOnTheCarouselModeOfTheRoundBefore) {
    Open(G::RapidFire).StartGame();
    EXPECT_EQ(Open(G::Practice).Type(), G::RapidFire);
    // No StartGame follows, so opening after a Daily Word round must by itself replace the
    // remembered RapidFire; the next line depends on it.
    EXPECT_EQ(Open(G::DailyWord).Type(), G::Normal);
    EXPECT_EQ(Open(G::Practice).Type(), G::Normal);
}

TEST_F(CarouselTest, ADailyWordRoundOpensOnNormalAndStartsNormal) {
    GameSelectController& select = Open(G::DailyWord);
    EXPECT_EQ(select.Index(), 0);
    EXPECT_EQ(select.Type(), G::Normal);
    select.StartGame();
    // The selection still held DailyWord, so StartGame has to write the mode on show into it.
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, G::Normal);
    EXPECT_EQ(gamesLoaded, 1);

    select.NextArrow();
    select.StartGame();
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, G::Combos);
}

}  // namespace
