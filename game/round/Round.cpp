/*
 * Links a round's three controllers once, then restarts them in place for each further round.
 */
#include "game/round/Round.h"

#include "engine/audio/AudioSource.h"
#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"

RoundControllers WireRound(TileController& board, ScoreController& score, HUDController& hud) {
    board.score = &score;
    hud.Observe(score, board.messages);
    hud.floatOrigin = board.endContainer;
    hud.boardAudio = board.GetGameObject().GetComponent<wg::AudioSource>();
    return {&board, &score, &hud};
}

void StartNewRound(const RoundControllers& round) {
    if (round.board) round.board->OnResetBoard();
    if (round.score) round.score->Initialize();
    // Closing comes last because it prints the scorer's score and combo, which Initialize must
    // already have reset.
    if (round.hud) round.hud->CloseEndPanel();
}
