#pragma once
// A headless app with the loader scene and an empty "title", reading word lists written into
// a private folder, and StaticData back at a fresh launch afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/StaticData.h"
#include "game/scenes/LoaderScene.h"
#include "game/startup/LoadingBar.h"
#include "game/startup/MainLoader.h"

class LoaderFixture : public ::testing::Test {
protected:
    LoaderFixture() {
        StaticData::ResetSession();
        resources = app.DataFolder() / "resources";
        std::filesystem::create_directories(resources / "Text");
        wg::Resources::SetRoots({resources});
        app.Scenes().Register(LOADER_SCENE, BuildLoaderScene);
        app.Scenes().Register("title", [](wg::Scene&) { wg::GameObject::Create("TitleMarker"); });
    }
    ~LoaderFixture() override {
        wg::Resources::SetRoots({});
        StaticData::ResetSession();
    }

    void WriteList(const std::string& name, const std::string& text) {
        std::ofstream(resources / "Text" / (name + ".txt"), std::ios::binary) << text;
    }
    // Four small, well-formed lists.
    void WriteSmallLists() {
        WriteList("endWords", "tree\nstone\ntone\nnote\n");
        WriteList("blockedWords", "rude\n");
        WriteList("startWords", "stone\nnotes\n");
        WriteList("combinations", "2\n3\n");
    }

    // Loads the loader scene; its loader starts in the next frame.
    void OpenLoader() { app.LoadScene(LOADER_SCENE); }
    MainLoader& Loader() { return *app.Find("MainLoader")->GetComponent<MainLoader>(); }
    LoadingBar& Bar() { return *app.Find("LoadingScreen/Bar")->GetComponent<LoadingBar>(); }
    bool TitleIsOpen() { return app.Scenes().ActiveScene().Name() == "title"; }

    wg::harness::HeadlessApp app;
    std::filesystem::path resources;
};
