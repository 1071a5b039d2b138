/*
 * Turns button presses into a click sound and a call on the controller that does the work: scenes,
 * menus, store or the running round. The scene, sound and menu controllers are kept as references
 * and looked up again when empty; a missing one is skipped without an error. New game, quit, and
 * leaving the game scene for level select or the creator go through AfterAdvert, which may bring
 * up an advert and runs the action once the wait for it is over.
 */
#include "game/menus/ButtonController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Modes.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNames.h"
#include "game/menus/MenuController.h"
#include "game/menus/MenuServices.h"
#include "game/menus/StoreController.h"
#include "game/presentation/SoundController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"
#include "game/startup/SceneController.h"

namespace {

// Only web addresses are handed to the browser.
bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

}  // namespace

void ButtonController::OnStart() {
    sc = wg::Current<SceneController>::Get();
    sound = wg::Current<SoundController>::Get();
    menus = wg::Current<MenuController>::Get();
}

// Looks again whenever the kept reference is empty, so a controller created after OnStart is still
// found; Sound and Menus work alike. The result can be null, so callers test it.
SceneController* ButtonController::Scenes() {
    if (!sc) sc = wg::Current<SceneController>::Get();
    return sc.Get();
}

SoundController* ButtonController::Sound() {
    if (!sound) sound = wg::Current<SoundController>::Get();
    return sound.Get();
}

MenuController* ButtonController::Menus() {
    if (!menus) menus = wg::Current<MenuController>::Get();
    return menus.Get();
}

bool ButtonController::InGameScene() {
    return Scenes() && Scenes()->GetCurrentScene() == kGameScene;
}

void ButtonController::PlayLarge() {
    if (Sound()) Sound()->PlayLargeButtonClick();
}

void ButtonController::PlaySmall() {
    if (Sound()) Sound()->PlaySmallButtonClick();
}

void ButtonController::PlayDefault() {
    if (Sound()) Sound()->PlayDefaultButtonClick();
}

// The action is taken by value so that it lives in the coroutine's frame until the wait ends,
// after the button handler has returned.
wg::Sequence ButtonController::WaitForAd(std::function<void()> action) {
    co_await WaitUntilNothingModal(Modal::Advert);
    if (action) action();
}

void ButtonController::AfterAdvert(std::function<void()> action) {
    // Leaving a practice round neither counts toward an advert nor brings one.
    const bool practice = InGameScene() && IsPractice(StaticData::GAMETYPE_SELECTED);
    // The selected mode outlives its round, so practice matters only while the game scene is
    // showing. It leaves out the advert request, but the action still goes through the same wait.
    if (!practice) Installed<AdvertService>::Get().ShowBestFullscreenAd();
    StartSequence(WaitForAd(std::move(action)));
}

void ButtonController::OnNewGame() {
    PlayLarge();
    AfterAdvert([this] { NewGameAction(); });
}

void ButtonController::NewGameAction() {
    StartNewRound(round);
}

void ButtonController::OnEndRound() {
    PlayLarge();
    if (ScoreController* score = round.score.Get()) score->EndRound();
}

void ButtonController::OnClearTiles() {
    PlaySmall();
    TileController* board = round.board.Get();
    if (!board) return;
    const int returned = board->ResetAllTiles();
    // ResetAllTiles tells how many tiles went back, and that many sounds are played: the first
    // with delay 0, the second after 0.03 to 0.05, the third after 0.06 to 0.10.
    for (int i = 0; i < returned; ++i) {
        // Each tile sounds a little after the one before, with its own random spacing.
        const float r = wg::Random::Range(0.03f, 0.05f);
        if (Sound()) Sound()->PlayResetTile(r * static_cast<float>(i), board->AudioSrc());
    }
}

void ButtonController::OnGoForward() {
    PlayLarge();
    if (Scenes()) Scenes()->LoadNextScene();
}

void ButtonController::OnPlayAsGuest() {
    PlayLarge();
    // Pressed again while the first press is leaving the title: starting the guest profile
    // again would restart the locked-clothing lists the change is waiting for, so a player
    // mashing the button would keep the title up.
    if (Scenes() && Scenes()->IsChangingScene()) return;
    // The guest profile comes first, so that it has been started when the scene change begins.
    PlayerData::StartPlayingGame(true);
    if (Scenes()) Scenes()->LoadNextScene();
}

void ButtonController::OnGoBack() {
    PlayLarge();
    if (Scenes()) Scenes()->LoadPreviousScene();
}

void ButtonController::OnQuitGame() {
    PlayLarge();
    AfterAdvert([this] {
        if (Scenes()) Scenes()->ReturnToLevelSelect();
    });
}

void ButtonController::OnStartGame(std::string_view type) {
    PlayLarge();
    if (Scenes()) Scenes()->LoadGame(type);
}

void ButtonController::OnReturnToLevelSelect() {
    PlayLarge();
    // Outside the game scene no round is being left, so the change is asked for at once; from the
    // game scene the advert step comes first. OnLoadCreatorScene follows the same rule.
    if (!InGameScene()) {
        if (Scenes()) Scenes()->ReturnToLevelSelect();
        return;
    }
    AfterAdvert([this] {
        if (Scenes()) Scenes()->ReturnToLevelSelect();
    });
}

void ButtonController::OnReturnToMenu() {
    PlayLarge();
    // Unlike OnReturnToLevelSelect, this goes straight there even from the game scene, with no
    // advert step.
    if (Scenes()) Scenes()->ReturnToLevelSelect();
}

void ButtonController::OnReturnToLevelSelectNoSound() {
    if (Scenes()) Scenes()->ReturnToLevelSelect();
}

void ButtonController::OnLoadCreatorScene() {
    PlayLarge();
    if (!InGameScene()) {
        if (Scenes()) Scenes()->LoadCreatorScene();
        return;
    }
    AfterAdvert([this] {
        if (Scenes()) Scenes()->LoadCreatorScene();
    });
}

void ButtonController::OnMenuSettings(bool open) {
    open ? PlayDefault() : PlaySmall();
    if (Menus()) Menus()->OnMenuSettings(open);
}

void ButtonController::OnMenuStore(bool open) {
    open ? PlayDefault() : PlaySmall();
    if (Menus()) Menus()->OnMenuStore(open);
}

void ButtonController::OnMenuRecords(bool open) {
    open ? PlayDefault() : PlaySmall();
    if (wg::Current<MenuController>::Get()) wg::Current<MenuController>::Get()->OnMenuRecords(open);
}

void ButtonController::OpenURL(std::string_view s) {
    PlayDefault();
    if (!IsWebAddress(s)) {
        wg::Log::Warning("Not opening a link that is not a web address: " + std::string(s));
        return;
    }
    if (!wg::Engine::Current().GetPlatform().OpenURL(std::string(s)))
        wg::Log::Warning("No browser to open the link: " + std::string(s));
}

void ButtonController::OnBuyMysteryBox() {
    PlayDefault();
    // With no store installed the press only makes its sound.
    if (wg::Current<StoreController>::Get())
        wg::Current<StoreController>::Get()->OnBuyItem(StoreItem::MysteryBox);
}

void ButtonController::OnBuyMysterySkin() {
    PlayDefault();
    if (wg::Current<StoreController>::Get())
        wg::Current<StoreController>::Get()->OnBuyItem(StoreItem::MysterySkin);
}

void ButtonController::OpenOurOtherGames() {
    PlayDefault();
    OpenURL(otherGamesUrl);
}
