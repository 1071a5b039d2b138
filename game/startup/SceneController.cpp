/*
 * Runs scene changes one at a time: public requests end in StartChange, which checks the build
 * index, ignores a request made during a change and starts ChangeScene, whose handle is what
 * IsChangingScene reads. One controller is installed as the current one and outlives scene loads.
 * ChangeScene waits for StaticData::IS_LISTS_DONE, so OnStart has to get the lists under way or
 * set that flag itself.
 */
#include "game/startup/SceneController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Prefs.h"
#include "game/core/SceneNames.h"
#include "game/core/StaticData.h"
#include "game/menus/MenuController.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundLinks.h"
#include "game/progression/UserController.h"
#include "game/startup/Fading.h"
#include "game/startup/WordListCheck.h"

namespace {

wg::SceneManager& Scenes() {
    return wg::SceneManager::Current();
}

bool ActiveSceneIsTitle() {
    return Scenes().ActiveScene().Name() == kTitleScene;
}

}  // namespace

void SceneController::OnCreate() {
    if (!wg::Current<SceneController>::Install(*this)) {
        // The surviving controller takes over this scene's status bar and hides it in the
        // title, as a first controller would.
        SceneController& survivor = *wg::Current<SceneController>::Get();
        survivor.topBar = topBar;
        if (ActiveSceneIsTitle()) survivor.ShowTopBar(false);
        wg::Destroy(GetGameObject());
        return;
    }
    wg::MarkSurvivesSceneLoad(GetGameObject());
    // The music and the door ask the scene flow, not the engine, once there is one.
    SoundLinks& links = SoundLinks::Get();
    // Both links look the controller up at each call instead of capturing this one, so they still
    // work once it is gone: the name then comes from the engine and the creator request does
    // nothing.
    links.currentSceneName = [] {
        SceneController* flow = wg::Current<SceneController>::Get();
        return flow ? flow->GetCurrentScene() : Scenes().ActiveScene().Name();
    };
    links.loadCreatorScene = [] {
        if (SceneController* flow = wg::Current<SceneController>::Get()) flow->LoadCreatorScene();
    };
    if (!fading) fading = GetGameObject().GetComponent<Fading>();
    if (ActiveSceneIsTitle()) ShowTopBar(false);
}

void SceneController::OnStart() {
    // A copy that lost to the installed controller in OnCreate must not start the lists a second
    // time.
    if (!wg::Current<SceneController>::Is(*this)) return;
    if (wg::Current<UserController>::Get()) {
        wg::Current<UserController>::Get()->StartCreateLockedEqLists();
    } else {
        // Nothing would ever finish the lists, and every scene change waits for them.
        wg::Log::Warning("No status bar to build the locked-clothing lists; scene changes go on");
        StaticData::IS_LISTS_DONE = true;
    }
}

void SceneController::OnEnable() {
    sceneChangedToken_ = Scenes().SubscribeActiveSceneChanged(
        [this](const wg::Scene&, const wg::Scene& next) { _currentScenename = next.Name(); });
}

void SceneController::OnDisable() {
    // Zero means no subscription, so disabling twice does not unsubscribe twice.
    if (sceneChangedToken_ != 0) Scenes().UnsubscribeActiveSceneChanged(sceneChangedToken_);
    sceneChangedToken_ = 0;
}

void SceneController::OnDestroy() {
    wg::Current<SceneController>::Uninstall(*this);
}

std::string SceneController::GetCurrentScene() const {
    // The stored name is empty until the first change of active scene is reported; until then the
    // engine is asked.
    return _currentScenename.empty() ? Scenes().ActiveScene().Name() : _currentScenename;
}

void SceneController::LoadGame(std::string_view type) {
    auto mode = StaticData::GameTypeFromName(type);
    if (!mode) {
        wg::Log::Error("LoadGame: no game type named " + std::string(type));
        return;
    }
    // Tested before GAMETYPE_SELECTED is written, so a request that is ignored or refused leaves
    // the selected mode as it was. The running change comes first, so a double tap does not bring
    // up the damaged-list notice.
    if (IsChangingScene() || WordListCheck::RefuseRound()) return;
    StaticData::GAMETYPE_SELECTED = *mode;
    StartChange(kGameScene);
}

void SceneController::LoadGame() {
    if (IsChangingScene() || WordListCheck::RefuseRound()) return;
    StartChange(kGameScene);
}

void SceneController::LoadNextScene() {
    const int index = Scenes().ActiveScene().BuildIndex();
    // From the last scene, index + 1 equals the scene count, which the range check in StartChange
    // logs and refuses.
    if (index >= 0) StartChange(index + 1);
}

void SceneController::LoadPreviousScene() {
    const int index = Scenes().ActiveScene().BuildIndex();
    if (index > 0) StartChange(index - 1);
}

void SceneController::ReturnToLevelSelect() {
    StartChange(kLevelSelectScene);
}

void SceneController::LoadCreatorScene() {
    StartChange(kCreatorScene);
}

wg::Sequence SceneController::ReloadCurrentScene() {
    StartChange(GetCurrentScene());
    // If the request was ignored because a change was already running, the handle is that
    // change's, and this waits for it instead.
    co_await changeRoutine_;
}

void SceneController::StartChange(std::string_view sceneName) {
    const int index = Scenes().IndexOf(sceneName);
    if (index < 0) {
        wg::Log::Error("Scene change to a scene not in the build: " + std::string(sceneName));
        return;
    }
    StartChange(index);
}

void SceneController::StartChange(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= Scenes().SceneCountInBuild()) {
        wg::Log::Error("Scene change to build index out of range: " + std::to_string(buildIndex));
        return;
    }
    if (IsChangingScene()) {
        wg::Log::Info("Scene change already under way; ignored the request for " +
                      Scenes().NameAt(buildIndex));
        return;
    }
    changeRoutine_ = StartSequence(ChangeScene(buildIndex));
}

wg::Sequence SceneController::ChangeScene(int buildIndex) {
    const std::string sceneName = Scenes().NameAt(buildIndex);
    Prefs::Save();

    if (MenuController* menus = wg::Current<MenuController>::Get()) {
        // Run on the menu controller, so that the close ends cleanly if it goes away.
        co_await menus->StartSequence(menus->CloseCurrentMenu());
    }

    // BeginFade's result is the length of the wait, so the load comes after the fade; without a
    // fader both waits are zero.
    co_await wg::WaitSeconds(fading ? fading->BeginFade(true) : 0.0f);
    if (!StaticData::IS_LISTS_DONE) {
        // Only the cover is on screen while the lists finish, one item a frame.
        const wg::Engine::UnpacedHold unpaced(wg::Engine::Current());
        co_await wg::WaitUntil([] { return StaticData::IS_LISTS_DONE; });
    }

    Scenes().LoadScene(buildIndex);
    // The load happens at the end of this frame; the new scene's status bar exists after it.
    co_await wg::NextFrame();

    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->StartChangeMusic(sceneName);
    // By now a controller copy in the new scene has handed over its status bar in OnCreate, so
    // this acts on the new bar, not the old one.
    ShowTopBar(sceneName != kTitleScene);
    co_await wg::WaitSeconds(fading ? fading->BeginFade(false) : 0.0f);
}

void SceneController::ShowTopBar(bool show) {
    if (!topBar) return;
    topBar->alpha = show ? 1.0f : 0.0f;
    // An alpha of 0 alone would leave an unseen bar that still takes taps, so its input is
    // switched with it.
    topBar->interactable = show;
    topBar->blocksRaycasts = show;
}
