#pragma once
// A headless game with the real title and level-select scenes, stand-ins for the loader, game
// and creator scenes built on the same scene base, a fresh profile, the UI driver and the
// recording audio backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "game/menus/MenuController.h"
#include "game/presentation/SoundController.h"
#include "game/progression/UserController.h"
#include "game/scenes/LevelSelectScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKitMenus.h"
#include "game/scenes/TitleScene.h"
#include "game/startup/Fading.h"
#include "game/startup/SceneController.h"
#include "tests/support/GameSession.h"

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        wg::test::StartGameSession();  // no clothing: the locked lists build at once
        PlayerData::SetupInitialDataValues();
        Prefs::UnsavedData = false;

        auto& scenes = app.Scenes();
        scenes.Register("loader", [](wg::Scene&) { wg::GameObject::Create("LoaderMarker"); });
        RegisterTitleScene(scenes);
        RegisterLevelSelectScene(scenes);
        scenes.Register("game", [](wg::Scene&) {
            BuildSceneBase();
            wg::GameObject::Create("GameMarker");
        });
        scenes.Register("chibicreator", [](wg::Scene&) { BuildSceneBase(); });
        recorder = wg::AudioSystem::Of(app.GetEngine()).Recorder();
    }
    ~FlowTest() override { wg::test::ResetGameSession(); }

    // Loads a scene directly (as the loader does) and lets its first frame run.
    void Open(const std::string& scene) {
        app.LoadScene(scene);
        app.Step();
    }
    // Steps whole frames at 60 per second until `seconds` have passed.
    void Wait(double seconds) { app.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // Runs a full scene change (fade out, load, fade in) and a little more.
    void WaitForChange() { Wait(1.0); }

    std::string Scene() { return app.Scenes().ActiveScene().Name(); }
    SceneController& Controller() { return *wg::Current<SceneController>::Get(); }
    MenuController& Menus() { return *wg::Current<MenuController>::Get(); }
    Fading& Fader() { return *Controller().fading; }

    std::vector<std::string> Clips() const {
        std::vector<std::string> names;
        for (const auto& play : recorder->Plays())
            names.push_back(play.clip);
        return names;
    }
    int CountOf(const std::string& clip) const {
        int n = 0;
        for (const auto& play : recorder->Plays())
            n += play.clip == clip;
        return n;
    }

    wg::harness::HeadlessApp app;
    wg::harness::UiDriver ui{app};
    wg::NullAudioBackend* recorder = nullptr;
};
