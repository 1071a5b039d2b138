#pragma once
// What the game scene's buttons do: a new game in the same scene, clearing the end row,
// leaving for the mode selection or the character creator, and the settings menu.
#include "engine/core/Component.h"

class GameSceneActions : public wg::Component {
public:
    void OnNewGame();
    // Resets the board and the scorer and closes the end panel (after any advert).
    static void NewGameAction();
    void OnClearTiles();
    void OnReturnToLevelSelect();
    void OnLoadCreatorScene();
    void OnMenuSettings();
};
