#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/startup/FlowFixture.h"

namespace {

class SceneChange : public FlowTest {};

TEST_F(SceneChange, SavesClosesTheMenuFadesWaitsForTheListsLoadsSwitchesMusicAndFadesIn) {
    Open("levelselect");
    Wait(0.5);
    Menus().OnMenuSettings(true);
    Wait(0.5);
    ASSERT_EQ(Menus().CurOpenMenu(), Menus().Menu(MenuController::kSettingsMenu));
    Prefs::SetEncryptedInt("Coins", 40);
    ASSERT_TRUE(Prefs::UnsavedData);
    StaticData::IS_LISTS_DONE = false;  // a rebuild still under way
    recorder->ClearPlays();

    Controller().LoadGame("Combos");
    EXPECT_FALSE(Prefs::UnsavedData) << "saved first";
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::Combos);
    EXPECT_EQ(Clips(), std::vector<std::string>{"MENU OUT"});
    EXPECT_FALSE(Fader().isFading) << "the fade waits for the menu to close";

    Wait(0.2);
    EXPECT_EQ(Menus().CurOpenMenu(), nullptr);
    EXPECT_TRUE(Fader().isFading && Fader().isFadingOut);
    Wait(0.35);
    EXPECT_FLOAT_EQ(Fader().alpha, 1);

    Wait(1.0);
    EXPECT_EQ(Scene(), "levelselect") << "held, covered, until the lists are done";
    EXPECT_FLOAT_EQ(Fader().alpha, 1);

    StaticData::IS_LISTS_DONE = true;
    app.StepFrames(2);
    EXPECT_EQ(Scene(), "game");
    EXPECT_NE(app.Find("GameMarker"), nullptr);
    EXPECT_EQ(wg::Current<SoundController>::Get()->sceneNameForCrossfade, "game");
    ASSERT_TRUE(Controller().topBar);
    EXPECT_EQ(&Controller().topBar->GetGameObject(),
              &wg::Current<UserController>::Get()->GetGameObject())
        << "the new scene's status bar";
    EXPECT_FLOAT_EQ(Controller().topBar->alpha, 1);
    EXPECT_FALSE(Fader().isFadingOut);
    Wait(0.35);
    EXPECT_FLOAT_EQ(Fader().alpha, 0);
    EXPECT_FALSE(Controller().IsChangingScene());
}

// One request made in the scene `from`, with the scene that must be open once the change has
// ended.
struct Navigation {
    const char* from;
    std::function<void(SceneController&)> request;
    const char* to;
};

class SceneNavigation : public FlowTest, public ::testing::WithParamInterface<Navigation> {};

TEST_P(SceneNavigation, GoesWhereTheBuildOrderSays) {
    Open(GetParam().from);
    Wait(0.2);
    GetParam().request(Controller());
    WaitForChange();
    EXPECT_EQ(Scene(), GetParam().to);
    // The controller's own record of the current scene must agree with the engine's active scene.
    EXPECT_EQ(Controller().GetCurrentScene(), GetParam().to);
}

// The order runs both ways between title and levelselect, and chibicreator stands at its end:
// asking for the next scene there ends in the same scene and does not wrap round to the loader.
INSTANTIATE_TEST_SUITE_P(
    Requests, SceneNavigation,
    ::testing::Values(
        Navigation{"title", [](SceneController& c) { c.LoadNextScene(); }, "levelselect"},
        Navigation{"levelselect", [](SceneController& c) { c.LoadPreviousScene(); }, "title"},
        Navigation{"levelselect", [](SceneController& c) { c.LoadGame(); }, "game"},
        Navigation{"game", [](SceneController& c) { c.ReturnToLevelSelect(); }, "levelselect"},
        Navigation{"game", [](SceneController& c) { c.LoadCreatorScene(); }, "chibicreator"},
        Navigation{"chibicreator", [](SceneController& c) { c.LoadNextScene(); }, "chibicreator"},
        Navigation{"title", [](SceneController& c) { c.LoadGame("Normal"); }, "game"}));

TEST_F(SceneChange, PreviousSceneOfTheFirstInTheBuildDoesNothing) {
    // A scene controller in the loader scene (build index 0).
    Open("loader");
    // The controller is added by hand so that there is one to ask in this scene. Nothing comes
    // before index 0, so the request must be dropped without leaving a change marked as under way.
    wg::GameObject::Create("Flow").AddComponent<SceneController>();
    Wait(0.2);
    Controller().LoadPreviousScene();
    WaitForChange();
    EXPECT_EQ(Scene(), "loader");
    EXPECT_FALSE(Controller().IsChangingScene());
}

TEST_F(SceneChange, LoadGameByNameSelectsTheModeAndRefusesUnknownNames) {
    Open("levelselect");
    Wait(0.2);
    Controller().LoadGame("Marathon");
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Error, "no game type named Marathon"));

    // A refused name must not block the controller: this valid request right after it has to go
    // through.
    Controller().LoadGame("DailyWord");
    WaitForChange();
    EXPECT_EQ(Scene(), "game");
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::DailyWord);
    // The number is pinned as well as the name, so renumbering the game types fails here.
    EXPECT_EQ(static_cast<int>(StaticData::GAMETYPE_SELECTED), 90);
}

TEST_F(SceneChange, TheFirstControllerSurvivesAndLaterCopiesDestroyThemselves) {
    Open("title");
    Wait(0.2);
    SceneController* first = &Controller();
    wg::ui::CanvasGroup* titleBar = first->topBar.Get();
    ASSERT_NE(titleBar, nullptr);
    EXPECT_FLOAT_EQ(titleBar->alpha, 0) << "hidden in the title";
    EXPECT_FALSE(titleBar->interactable);
    EXPECT_FALSE(titleBar->blocksRaycasts);

    // After each change the first controller must be the one in the persistent scene, with no copy
    // left in the active one. Its topBar has to refer to a live bar again, shown in full outside
    // the title.
    for (const char* next : {"levelselect", "game", "levelselect"}) {
        if (std::string(next) == "game")
            Controller().LoadGame();
        else
            Controller().ReturnToLevelSelect();
        WaitForChange();
        ASSERT_EQ(Scene(), next);
        EXPECT_EQ(&Controller(), first);
        EXPECT_EQ(app.Scenes().ActiveScene().Find("SceneController"), nullptr);
        EXPECT_NE(app.Scenes().PersistentScene().Find("SceneController"), nullptr);
        ASSERT_TRUE(first->topBar);
        EXPECT_FLOAT_EQ(first->topBar->alpha, 1);
    }

    first->LoadPreviousScene();
    WaitForChange();
    ASSERT_EQ(Scene(), "title");
    EXPECT_FLOAT_EQ(first->topBar->alpha, 0) << "hidden again back in the title";
}

TEST_F(SceneChange, ARequestDuringAChangeIsIgnored) {
    Open("title");
    Wait(0.2);
    Controller().LoadNextScene();
    Controller().LoadNextScene();
    Wait(0.1);
    Controller().LoadCreatorScene();
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
    // One message for the second call in the same frame and one for the call 0.1 s later, when the
    // change was already running.
    EXPECT_EQ(app.Logs().Count(wg::LogLevel::Info, "Scene change already under way"), 2u);
    // A second wait shows that the ignored requests were dropped and not queued to run afterwards.
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
}

TEST_F(SceneChange, ReloadingTheCurrentSceneEndsWhenTheChangeHas) {
    Open("levelselect");
    Wait(0.2);
    // The reload is itself a sequence, so a caller can wait on it. It must still run in the middle
    // of the change and end as finished, not as stopped, once the change is over.
    auto reload = Controller().StartSequence(Controller().ReloadCurrentScene());
    Wait(0.3);
    EXPECT_TRUE(reload.IsRunning());
    WaitForChange();
    EXPECT_FALSE(reload.IsRunning());
    EXPECT_EQ(Scene(), "levelselect");
    EXPECT_EQ(reload.Outcome(), wg::SequenceOutcome::Finished);
}

TEST_F(SceneChange, WithoutAStatusBarTheListsCountAsDoneSoChangesNeverHang) {
    // This scene is built without a status bar. A change waits for IS_LISTS_DONE, so the flag has
    // to be true here without one, or the request below would stay covered.
    app.Scenes().Register("bare", [](wg::Scene&) { scenekit::CreateSceneFlow(nullptr); });
    Open("bare");
    Wait(0.2);
    EXPECT_TRUE(StaticData::IS_LISTS_DONE);
    EXPECT_TRUE(app.Logs().Contains(wg::LogLevel::Warning, "No status bar"));
    Controller().ReturnToLevelSelect();
    WaitForChange();
    EXPECT_EQ(Scene(), "levelselect");
}

}  // namespace
