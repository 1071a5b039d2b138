#pragma once
// A headless app with the loader scene and an empty "title", reading word lists written into
// a private folder, and StaticData back at a fresh launch afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessApp.h"
#include "game/core/StaticData.h"
#include "game/scenes/LoaderScene.h"
#include "game/startup/LoadingBar.h"
#include "game/startup/MainLoader.h"

// Records the profile stage's calls with the frame each came in; an initialized one makes the
// loader skip the stage, as on a second load in one process.
class RecordingProfile : public StartupProfile {
public:
    RecordingProfile(std::vector<std::string>& calls, bool initialized)
        : calls(calls), initialized(initialized) {}
    bool IsInitialized() override { return initialized; }
    void SetNumEquipmentTypes() override { Record("types"); }
    void PrepareEncryptedStore(const std::string& password, const std::string& salt) override {
        Record("prepare " + password + " " + salt);
    }
    void InitEncryptedStore(const std::string& password, const std::string& salt) override {
        Record("store " + password + " " + salt);
    }
    void SetupInitialDataValues() override { Record("setup"); }
    wg::Sequence LoadAtlas() override {
        Record("atlas begins");
        for (int i = 0; i < 3; ++i) {
            co_await wg::NextFrame();
        }
        Record("atlas ends");
    }
    void CreateUnlockedSkinListAndFinish() override { Record("skins"); }

private:
    void Record(const std::string& call) {
        calls.push_back(std::to_string(wg::Time::FrameCount()) + ": " + call);
    }
    std::vector<std::string>& calls;
    bool initialized;
};

class LoaderFixture : public ::testing::Test {
protected:
    LoaderFixture() {
        StaticData::ResetSession();
        resources = app.DataFolder() / "resources";
        std::filesystem::create_directories(resources / "Text");
        // The scene's pictures come from the usual places; the word lists only from here, so
        // that a list a test leaves out is missing. (The generated root has a Text folder too,
        // for the definitions, and stays.)
        std::vector<std::filesystem::path> roots{resources};
        wg::Resources::SetRoots({});
        for (const std::filesystem::path& root : wg::Resources::Roots()) {
            if (!std::filesystem::exists(root / "Text" / "endWords.txt")) {
                roots.push_back(root);
            }
        }
        wg::Resources::SetRoots(roots);
        app.Scenes().Register(kLoaderScene, BuildLoaderScene);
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
    void OpenLoader() { app.LoadScene(kLoaderScene); }
    // The same with the profile stage recorded into `profileCalls` in place of the real
    // profile; with `profileInitialized` the loader skips the stage.
    void OpenLoaderRecordingProfile(bool profileInitialized = true) {
        OpenLoader();
        Loader().profile = std::make_unique<RecordingProfile>(profileCalls, profileInitialized);
    }
    MainLoader& Loader() { return *app.Find("MainLoader")->GetComponent<MainLoader>(); }
    LoadingBar& Bar() { return *Loader().loadingBar; }
    bool TitleIsOpen() { return app.Scenes().ActiveScene().Name() == "title"; }

    wg::harness::HeadlessApp app;
    std::filesystem::path resources;
    std::vector<std::string> profileCalls;
};
