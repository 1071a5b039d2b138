#pragma once
// The handlers the scenes' buttons call. Each plays its click, then forwards to the part of the
// game that does the work. Any number may exist; they share no state.
//
// The scene, sound and menu controllers are reached through this controller's fields, taken
// from their registries on start (or at the first press, should one come sooner) and kept; the
// round's through `round`, set by the game scene's builder and empty elsewhere. The records
// menu, the store's purchases and the adverts are looked up where they are registered at the
// moment of the press.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/round/Round.h"

class MenuController;
class SceneController;
class SoundController;

class ButtonController : public wg::Component {
public:
    // The address of the maker's other games, a build setting; empty in this build.
    static inline std::string otherGamesUrl;

    wg::Ref<SceneController> sc;
    wg::Ref<SoundController> sound;
    wg::Ref<MenuController> menus;
    RoundControllers round;

    // A new round in the game scene, after any advert; clearing the end row.
    void OnNewGame();
    void NewGameAction();
    // Ends an untimed round: the End button in place of the clock.
    void OnEndRound();
    void OnClearTiles();
    void OnGoForward();
    void OnPlayAsGuest();
    void OnGoBack();
    void OnQuitGame();
    // `type` names a game mode: "Normal", "Combos", "RapidFire", "DailyWord", "Practice".
    void OnStartGame(std::string_view type);
    void OnReturnToLevelSelect();
    void OnReturnToMenu();
    void OnReturnToLevelSelectNoSound();
    void OnLoadCreatorScene();
    void OnMenuSettings(bool open);
    void OnMenuStore(bool open);
    void OnMenuRecords(bool open);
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
    // The kept controllers, taken from their registries when still empty.
    SceneController* Scenes();
    SoundController* Sound();
    MenuController* Menus();
    bool InGameScene();
    // Counts one game toward the next interstitial (and shows one when due), then runs
    // `action` once the screen is free. A practice round counts for nothing.
    void AfterAdvert(std::function<void()> action);
    void PlayLarge();
    void PlaySmall();
    void PlayDefault();
};
