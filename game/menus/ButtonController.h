#pragma once
// The handlers the scenes' buttons call. Each plays its click, then forwards to the part of the
// game that does the work. Any number may exist; they share no state.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class SceneController;
class SoundController;

class ButtonController : public wg::Component {
public:
    // The address of the maker's other games, a build setting; empty in this build.
    static inline std::string otherGamesUrl;

    wg::Ref<SceneController> sc;
    wg::Ref<SoundController> sound;

    // A new round in the game scene, after any advert; clearing the end row.
    void OnNewGame();
    static void NewGameAction();
    void OnClearTiles();
    void OnGoForward();
    void OnPlayAsGuest();
    void OnGoBack();
    void OnQuitGame();
    // `type` names a game mode: "Normal", "Combos", "RapidFire", "DailyWord".
    void OnStartGame(std::string_view type);
    void OnReturnToLevelSelect();
    void OnReturnToMenu();
    void OnReturnToLevelSelectNoSound();
    void OnLoadCreatorScene();
    void OnMenuSettings(bool open);
    void OnMenuStore(bool open);
    void OpenURL(std::string_view s);
    void OnBuyMysteryBox();
    void OnBuyMysterySkin();
    void OnReportWord() {}
    void OpenOurOtherGames();

    // Runs `action` once no advert is on screen; at once (same frame) when none is.
    wg::Sequence WaitForAd(std::function<void()> action);

protected:
    void OnStart() override;

private:
    // The registered controllers when the ones taken at start are gone (or a press came
    // before this controller's first frame).
    SceneController* Scenes() const;
    SoundController* Sound() const;
    bool InGameScene() const;
    // Counts one game toward the next interstitial (and shows one when due), then runs
    // `action` once the screen is free.
    void AfterAdvert(std::function<void()> action);
    void PlayLarge();
    void PlaySmall();
    void PlayDefault();
};
