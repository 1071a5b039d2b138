#pragma once
// A headless game with the real level-select and creator scenes, the clothing catalogue loaded
// from the shipped atlases, a fresh profile with its locked lists, and the recording audio
// backend: the store, the prize popups and the character creator as the player meets them.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "game/characters/Chibi.h"
#include "game/characters/ChibiBuilder.h"
#include "game/characters/SkeletonTools.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/menus/StoreController.h"
#include "game/scenes/CreatorScene.h"
#include "game/scenes/LevelSelectScene.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/GameSession.h"

class CatalogueLoader : public wg::Component {};

class MetaGameTest : public ::testing::Test {
protected:
    MetaGameTest() {
        wg::test::StartGameSession();
        auto& scenes = app.Scenes();
        scenes.Register("loader", [](wg::Scene&) {});
        scenes.Register("title", [](wg::Scene&) { BuildSceneBase(); });
        RegisterLevelSelectScene(scenes);
        scenes.Register("game", [](wg::Scene&) { BuildSceneBase(); });
        RegisterCreatorScene(scenes);
        recorder = wg::AudioSystem::Of(app.GetEngine()).Recorder();

        auto& loader = wg::GameObject::Create("Loader").AddComponent<CatalogueLoader>();
        auto handle = loader.StartSequence(SkeletonTools::LoadAtlas());
        EXPECT_TRUE(app.StepUntil([&] { return !handle.IsRunning(); }, 10));
        // The skin registry comes with the first character's skeleton.
        BuildChibi("Registry", ChibiRole::Preview);
        app.Step();
        // The guest's profile, which Open opens again as the title's button does.
        PlayerData::SetupInitialDataValues();
        PlayerData::StartPlayingGame(true);
        Prefs::UnsavedData = false;
    }
    ~MetaGameTest() override { wg::test::ResetGameSession(); }

    // Opens a scene as the game does after the title (the profile opened as a guest).
    void Open(const std::string& scene) {
        PlayerData::StartPlayingGame(true);  // the profile as the scene will read it
        app.LoadScene(scene);
        app.StepFrames(2);  // built, then started: the profile's screens are connected
        PlayerData::StartPlayingGame(true);  // now the status bar builds the locked lists
        ASSERT_TRUE(app.StepUntil([] { return StaticData::IS_LISTS_DONE; }, 10));
    }
    void Wait(double seconds) { app.StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    MenuController& Menus() { return *wg::Current<MenuController>::Get(); }
    // The newest popup of the menu controller, once it is interactable.
    Popup* ShownPopup() {
        for (auto& entry : Menus().PopupQueue())
            if (entry) return entry->GetComponent<Popup>();
        return nullptr;
    }
    // Waits for the popup at the front of the queue and answers it.
    void Answer(bool yes) {
        ASSERT_TRUE(app.StepUntil([&] { return ShownPopup() && ShownPopup()->btnContainer; }, 2));
        Popup* popup = ShownPopup();
        ASSERT_TRUE(popup->btnContainer->ActiveSelf()) << "not a decision";
        popup->OnDecision(yes);
        app.Step();
    }
    static std::int32_t OnDisk(const std::string& key) { return wg::test::OnDisk(key); }
    int CountOf(const std::string& clip) const {
        int n = 0;
        for (const auto& play : recorder->Plays())
            n += play.clip == clip;
        return n;
    }
    // Every piece of clothing but `keep` (type, index) owned.
    void OwnAllClothingBut(int keepType, int keepIndex) {
        for (int t = 0; t < kEquipmentTypeCount; ++t) {
            PlayerData::LOCKED_EQ_LISTS[t].emplace();
            for (int i = 0; i < SkeletonTools::equipmentCounts[t]; ++i) {
                if (t == keepType && i == keepIndex)
                    PlayerData::LOCKED_EQ_LISTS[t]->push_back(i);
                else
                    PlayerData::UnlockEquipment(t, i, 0);
            }
        }
    }

    wg::harness::HeadlessApp app;
    wg::NullAudioBackend* recorder = nullptr;
};
