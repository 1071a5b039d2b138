/*
 * Reaches a wanted scene by way of build index 0: OpenThroughLoader requests that load and leaves
 * an opener object behind, which checks every frame until the title is ready. The opener then
 * starts a guest session, asks the scene controller for the scene and destroys itself, so the
 * request is made once.
 */
#include "game/startup/SceneShortcut.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNames.h"
#include "game/core/StaticData.h"
#include "game/startup/SceneController.h"

namespace {

// Waits for the title the loader opens, then plays as a guest into the wanted scene, once.
class OpenSceneAfterLoading : public wg::Component {
public:
    std::string scene;

protected:
    void OnFrame() override {
        SceneController* scenes = wg::Current<SceneController>::Get();
        // The title's character establishes the skins the store's draws pick from.
        if (!StaticData::IS_HASH_SETUP || !SkinSettings::isEstablished || !scenes ||
            scenes->IsChangingScene() || scenes->GetCurrentScene() != kTitleScene) {
            return;
        }
        PlayerData::StartPlayingGame(true);
        if (scene == kLevelSelectScene) {
            // This goes by build index, so it relies on the level select coming directly after the
            // title in the build.
            scenes->LoadNextScene();
        } else if (scene == kGameScene) {
            scenes->LoadGame();
        } else {
            // Whatever is left counts as the creator scene, so callers check the name with
            // OpensThroughLoader first.
            scenes->LoadCreatorScene();
        }
        wg::Log::Info("Opening \"" + scene + "\" as a guest");
        wg::Destroy(GetGameObject());
    }
};

}  // namespace

bool OpensThroughLoader(std::string_view scene) {
    return scene == kLevelSelectScene || scene == kGameScene || scene == kCreatorScene;
}

void OpenThroughLoader(wg::Engine& engine, const std::string& scene) {
    engine.Scenes().LoadScene(0);
    wg::GameObject& opener = wg::GameObject::Create("OpenSceneAfterLoading");
    wg::MarkSurvivesSceneLoad(opener);
    opener.AddComponent<OpenSceneAfterLoading>().scene = scene;
}
