#pragma once
// Shared by the flow benchmarks: a headless app that has run the loader and shows the title, or
// has gone on to the level select through the title's button path.
#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/SceneController.h"

// Runs the loader until the title is up, then `body` with the app.
template <class Body>
void InTitle(Body body) {
    wg::Log::SetMinimumLevel(wg::LogLevel::Warning);
    StaticData::ResetSession();
    PlayerData::ResetSession();
    {
        wg::harness::HeadlessApp app;
        wg::RenderSystem::Install(app.GetEngine(), nullptr);
        wg::ui::EventSystem::Install(app.GetEngine());
        RegisterGameScenes(app.GetEngine());
        app.Scenes().LoadScene(0);
        app.StepUntil([&] { return app.Scenes().ActiveScene().Name() == "title"; }, 60);
        body(app);
    }
    wg::PlainPrefs::ResetDefault();
}

// Runs the loader, then opens the level select through the title's button path.
template <class Body>
void InLevelSelect(Body body) {
    InTitle([&](wg::harness::HeadlessApp& app) {
        app.StepFrames(5);
        PlayerData::StartPlayingGame(true);
        wg::Current<SceneController>::Get()->LoadNextScene();
        app.StepUntil([&] { return !wg::Current<SceneController>::Get()->IsChangingScene(); }, 30);
        body(app);
    });
}
