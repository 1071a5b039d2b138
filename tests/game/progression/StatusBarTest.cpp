/*
 * Watches the status bar through coin rewards, level changes, scene changes and the rebuild of the
 * locked equipment lists. A coin reward changes the stored total at once, while the counter
 * follows only after a flying label has risen and landed, so the tests step time and compare the
 * two. The last tests share static equipment counts and lists, and follow a rebuild that handles
 * one item per frame and holds back a scene change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/characters/SkeletonTools.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class StatusBar : public FlowTest {
protected:
    StatusBar() {
        Open("levelselect");
        Wait(0.2);
        recorder->ClearPlays();
    }
    // Looked up on each call, because a scene change replaces the bar and a kept reference would
    // dangle. A registered bar must exist.
    UserController& Bar() { return *wg::Current<UserController>::Get(); }
    std::string Counter() { return Bar().totalCoins->text; }
    // The label in flight, or null once it has landed and been removed.
    wg::GameObject* Flying() { return app.Find("Canvas/CoinsPrefab"); }
};

TEST_F(StatusBar, ACoinRewardIsStoredAtOnceAndShownAfterItsFlight) {
    PlayerData::AddCoins(1000);
    // Puts 1000 on the counter first, so that the old balance can be told from the new one during
    // the flight.
    Bar().ShowCoinTotal();
    Bar().AddCoinsToPlayerAccount(250);
    EXPECT_FALSE(IsModalUp(Modal::Reward));
    EXPECT_EQ(PlayerData::GetCoinTotal(), 1250);
    ASSERT_NE(Flying(), nullptr);
    wg::ui::Label& amount = *Flying()->GetComponent<wg::ui::Label>();
    EXPECT_EQ(amount.text, "+250");
    const float startY = Flying()->GetTransform().anchoredPosition.y;

    // 51 frames of 1 / 60 s make 0.85 s. The amount has risen by 125 units and is still opaque and
    // at full size.
    app.StepFrames(51, 1.0 / 60);  // 0.85 s: the rise is over
    EXPECT_NEAR(Flying()->GetTransform().anchoredPosition.y, startY + 125, 0.01);
    EXPECT_FLOAT_EQ(amount.color.a, 1);
    EXPECT_FLOAT_EQ(Flying()->GetTransform().localScale.x, 1);
    EXPECT_GE(CountOf("COIN ADD"), 1) << "the jingle started at 0.55 s";

    Wait(0.2);
    EXPECT_EQ(Counter(), "1000") << "still the old balance while the counter pulses";
    EXPECT_GT(Bar().totalCoins->GetTransform().localScale.x, 1);
    Wait(0.3);  // 1.3 s: the flight has landed
    EXPECT_EQ(Flying(), nullptr);
    EXPECT_EQ(Counter(), "1250");
    EXPECT_FLOAT_EQ(Bar().totalCoins->GetTransform().localScale.x, 1);
    EXPECT_EQ(CountOf("COIN ADD"), 2) << "250 coins ring twice";
}

TEST_F(StatusBar, TheCounterChangesExactlyAtTheEndOfThePulse) {
    Bar().AddCoinsToPlayerAccount(40);
    const double start = app.GetEngine().Clock().ScaledNanos() / 1e9;
    ASSERT_TRUE(app.StepUntil([&] { return Counter() == "40"; }, 3));
    const double shownAt = app.GetEngine().Clock().ScaledNanos() / 1e9 - start;
    // The counter is looked at once per frame, so the time found may be off by up to one frame.
    EXPECT_NEAR(shownAt, 1.15, 1.0 / 60 + 1e-6);
    EXPECT_EQ(CountOf("COIN ADD"), 1);
}

TEST_F(StatusBar, TheFlightEndsOnTheCounter) {
    Bar().AddCoinsToPlayerAccount(5);
    wg::Vec3 last;
    float lastScale = 0;
    int frames = 0;
    // Position and scale are taken before each step, because the object is gone after the step
    // that lands it; what remains is its last visible state. The limit of 200 ends the loop if it
    // never lands.
    for (; Flying() && frames < 200; ++frames) {
        last = Flying()->GetTransform().WorldPosition();
        lastScale = Flying()->GetTransform().localScale.x;
        app.Step();
    }
    // 0.85 s of rise and 0.4 s of flight make 75 frames at 60 a second.
    EXPECT_NEAR(frames, 60 * (0.85 + 0.4), 3);
    const wg::Vec3 counter = Bar().totalCoins->GetTransform().WorldPosition();
    EXPECT_NEAR(last.x, counter.x, 0.5);
    EXPECT_NEAR(last.y, counter.y, 0.5);
    EXPECT_FLOAT_EQ(lastScale, 0.25f);
}

TEST_F(StatusBar, ShowsTheLevelAndItsProgress) {
    PlayerData::PLAYER_LEVEL = 7;
    PlayerData::PLAYER_LEVEL_PERCENT = 0.4f;
    // Writing the two fields directly notifies nobody, so the bar has to be refreshed by hand
    // here.
    Bar().UpdateXPInfo();
    EXPECT_EQ(Bar().xpLevelText->text, "7");
    EXPECT_FLOAT_EQ(Bar().xpProgressBar->GetTransform().localScale.x, 0.4f);

    // The profile reaches the bar through its notifications.
    Prefs::SetEncryptedInt(PlayerData::XP_KEY, 224);
    // 224 points reach level 2 with 124 of the 125 needed for the next, hence the fill of 124 /
    // 125.
    PlayerData::CalculateXPLevel();
    EXPECT_EQ(Bar().xpLevelText->text, "2");
    EXPECT_NEAR(Bar().xpProgressBar->GetTransform().localScale.x, 124.0f / 125, 1e-6);
}

// A level reached in one scene shows in the next scene's bar at once, with the fill drawn inside
// its track (growing from the track's left end), not only after experience next changes.
TEST_F(StatusBar, ANewScenesBarShowsTheProfilesLevelWithTheFillInItsTrack) {
    Prefs::SetEncryptedInt(PlayerData::XP_KEY, 224);
    PlayerData::CalculateXPLevel();
    Controller().LoadGame();
    WaitForChange();
    EXPECT_EQ(Bar().xpLevelText->text, "2");
    EXPECT_NEAR(Bar().xpProgressBar->GetTransform().localScale.x, 124.0f / 125, 1e-6);

    // Maps two opposite corners of an object's rect to screen space, so that fill and track can be
    // compared although their local coordinates differ.
    auto screenBox = [](const wg::GameObject& o) {
        const wg::Rect& r = o.GetTransform().rect;
        const wg::Affine2 m = wg::ui::Canvas::Of(o)->ElementToScreen(o);
        return std::pair{m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y + r.height})};
    };
    const wg::GameObject& fill = *Bar().xpProgressBar;
    const auto [trackLow, trackHigh] = screenBox(*fill.Parent());
    // A nearly empty and a completely full bar: the left end must stay put and the right end must
    // not leave the track.
    for (float progress : {0.05f, 1.0f}) {
        PlayerData::PLAYER_LEVEL_PERCENT = progress;
        Bar().UpdateXPInfo();
        app.Step();
        const auto [fillLow, fillHigh] = screenBox(fill);
        EXPECT_GT(fillLow.x, trackLow.x) << progress;
        EXPECT_LT(fillLow.x - trackLow.x, 10) << "grows from the track's left end";
        EXPECT_LT(fillHigh.x, trackHigh.x) << progress;
    }
}

TEST_F(StatusBar, ASecondBarAliveAtTheSameTimeStaysUnregistered) {
    UserController* first = &Bar();
    auto& second = wg::GameObject::Create("Second").AddComponent<UserController>();
    app.Step();
    EXPECT_EQ(wg::Current<UserController>::Get(), first);
    // The first bar keeps its registration while both are alive; after the scene change the bar of
    // the new scene takes over, not a leftover.
    EXPECT_NE(&second, first);
    Controller().LoadGame();
    WaitForChange();
    ASSERT_TRUE(wg::Current<UserController>::Get());
    EXPECT_EQ(&wg::Current<UserController>::Get()->GetGameObject(), app.Find("Canvas/StatusBar"));
}

TEST_F(StatusBar, PlayingAsGuestOpensTheGuestProfileAndShowsItsCoins) {
    Controller().LoadPreviousScene();
    WaitForChange();
    // Opens the guest profile first, so that the 77 coins are added to that one.
    PlayerData::StartPlayingGame(true);
    PlayerData::AddCoins(77);
    // A marker that only a refresh can replace, so the 77 below must come from starting again.
    Bar().totalCoins->SetText("?");
    PlayerData::StartPlayingGame(true);
    EXPECT_EQ(Counter(), "77");
    EXPECT_TRUE(PlayerData::IS_INITIALIZED);
}

}  // namespace

namespace {

class LockedLists : public StatusBar {
protected:
    // Items per equipment type, by type index: 3 + 2 + 1 = 6 in all, and three types with none.
    LockedLists() { SkeletonTools::equipmentCounts = {3, 0, 2, 0, 0, 1}; }
    // The counts are static and would otherwise leak into the tests that follow.
    ~LockedLists() override { SkeletonTools::ResetForTests(); }
};

TEST_F(LockedLists, ListTheLockedItemsOfEachTypeOnePerFrame) {
    // Type first, then the item: this takes item 1 from type 0, leaving 0 and 2 locked.
    PlayerData::UnlockEquipment(0, 1, 0);
    PlayerData::UnlockEquipment(2, 0, 0);
    PlayerData::UnlockEquipment(2, 1, 0);
    Bar().StartCreateLockedEqLists();
    EXPECT_FALSE(StaticData::IS_LISTS_DONE);
    app.StepFrames(5);
    EXPECT_FALSE(StaticData::IS_LISTS_DONE) << "six items take six frames";
    app.Step();
    EXPECT_TRUE(StaticData::IS_LISTS_DONE);
    const auto& lists = PlayerData::LOCKED_EQ_LISTS;
    EXPECT_EQ(lists[0], (std::vector<int>{0, 2}));
    // A type without items still gets a list, an empty one, not an absent entry.
    EXPECT_EQ(lists[1], std::vector<int>{});
    EXPECT_EQ(lists[2], std::vector<int>{}) << "every item of the type unlocked";
    EXPECT_EQ(lists[5], std::vector<int>{0});
}

TEST_F(LockedLists, ARestartLeavesOnlyTheNewRebuildRunning) {
    Bar().StartCreateLockedEqLists();
    app.StepFrames(3);
    // Copied before the restart, which puts a new handle in its place; the copy is what shows that
    // the first run has stopped.
    const wg::SequenceHandle first = Bar().createEqListsRoutine;
    Bar().StartCreateLockedEqLists();
    EXPECT_FALSE(first.IsRunning());
    app.StepFrames(5);
    EXPECT_FALSE(StaticData::IS_LISTS_DONE) << "the restart starts over";
    app.Step();
    EXPECT_TRUE(StaticData::IS_LISTS_DONE);
    // Had the first run gone on beside the second, items would appear twice here.
    EXPECT_EQ(PlayerData::LOCKED_EQ_LISTS[0], (std::vector<int>{0, 1, 2}));
}

TEST_F(LockedLists, ASceneChangeWaitsCoveredUntilTheRebuildIsDone) {
    // 120 items need 120 frames, about 2 s: still running after 1.2 s, finished by 2.2 s.
    SkeletonTools::equipmentCounts = {120, 0, 0, 0, 0, 0};
    Bar().StartCreateLockedEqLists();
    Controller().LoadGame();
    Wait(1.2);
    EXPECT_EQ(Scene(), "levelselect");
    // The screen is already fully covered while the old scene waits for the lists.
    EXPECT_FLOAT_EQ(Fader().alpha, 1);
    Wait(1.0);
    EXPECT_EQ(Scene(), "game");
}

}  // namespace
