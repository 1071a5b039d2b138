/*
 * Carries out the presses of the game scene's buttons: a handler plays its click, then acts on the
 * board, scorer and HUD through their static instances or asks for another scene. Each instance is
 * tested first, so an absent one only skips its own part.
 */
#include "game/round/GameSceneActions.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/core/StaticData.h"
#include "game/presentation/SoundController.h"
#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"

namespace {

SoundController* Sound() {
    return SoundController::Instance.Get();
}

}  // namespace

void GameSceneActions::OnNewGame() {
    if (SoundController* s = Sound()) s->PlayLargeButtonClick();
    NewGameAction();
}

// The scorer is reset before the panel closes, because CloseEndPanel refreshes the header from the
// scorer and picks the clock or End button by its mode.
void GameSceneActions::NewGameAction() {
    if (TileController* board = TileController::Instance.Get()) board->OnResetBoard();
    if (ScoreController* score = ScoreController::Instance.Get()) score->Initialize();
    if (HUDController* hud = HUDController::Instance.Get()) hud->CloseEndPanel();
    StaticData::IS_PAUSED = false;
}

void GameSceneActions::OnClearTiles() {
    SoundController* s = Sound();
    if (s) s->PlaySmallButtonClick();
    TileController* board = TileController::Instance.Get();
    if (!board) return;
    const int32_t returned = board->ResetAllTiles();
    // Tile i gets i times a fresh random step, so the first passes 0 and the third between 0.06
    // and 0.10.
    for (int32_t i = 0; i < returned; ++i) {
        const float r = wg::Random::Range(0.03f, 0.05f);
        if (s) s->PlayResetTile(r * static_cast<float>(i), board->AudioSrc());
    }
}

void GameSceneActions::OnReturnToLevelSelect() {
    if (SoundController* s = Sound()) s->PlayLargeButtonClick();
    wg::SceneManager::Current().LoadScene("levelselect");
}

void GameSceneActions::OnLoadCreatorScene() {
    if (SoundController* s = Sound()) s->PlayLargeButtonClick();
    wg::SceneManager::Current().LoadScene("chibicreator");
}

void GameSceneActions::OnMenuSettings() {
    if (SoundController* s = Sound()) s->PlayDefaultButtonClick();
}
