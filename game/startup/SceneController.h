#pragma once
// The one object that changes scenes after start-up. It survives scene loads (a copy that comes
// with a later scene hands over that scene's status bar and destroys itself) and every change
// runs the same sequence:
//   save the profile -> close the open menu -> fade out -> wait for the locked-clothing lists
//   -> load -> switch the music -> show the status bar -> fade in.
// Requests made while a change is running are ignored, so a double tap loads once.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg::ui {
class CanvasGroup;
}
class Fading;

class SceneController : public wg::Component {
public:
    // The status bar of the scene now showing; hidden in "title".
    wg::Ref<wg::ui::CanvasGroup> topBar;
    // The fader on this object.
    wg::Ref<Fading> fading;
    // The active scene's name, kept by the active-scene-changed notification.
    std::string _currentScenename;

    std::string GetCurrentScene() const;

    // Selects the mode named `type` ("Normal", "Combos", "RapidFire", "DailyWord"), then
    // changes to "game". An unknown name is logged and changes nothing.
    void LoadGame(std::string_view type);
    // Changes to "game" with the mode already selected.
    void LoadGame();
    void LoadNextScene();
    void LoadPreviousScene();
    void ReturnToLevelSelect();
    void LoadCreatorScene();
    // Changes to the current scene again and ends when that change has.
    wg::Sequence ReloadCurrentScene();

    bool IsChangingScene() const { return changeRoutine_.IsRunning(); }

    // The change sequence itself; the operations above start it on this controller.
    wg::Sequence ChangeScene(int buildIndex);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartChange(int buildIndex);
    void StartChange(std::string_view sceneName);
    void ShowTopBar(bool show);

    wg::SequenceHandle changeRoutine_;
    int sceneChangedToken_ = 0;
};
