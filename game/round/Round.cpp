/*
 * Each controller ends up pointing at the other two. A restart deals the board first, then resets
 * the scorer, then closes the panel, skipping a controller whose reference is empty.
 */
#include "game/round/Round.h"

#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"

RoundControllers WireRound(TileController& board, ScoreController& score, HUDController& hud) {
    board.score = &score;
    board.hud = &hud;
    score.board = &board;
    score.hud = &hud;
    hud.board = &board;
    hud.score = &score;
    return {&board, &score, &hud};
}

void StartNewRound(const RoundControllers& round) {
    if (round.board) round.board->OnResetBoard();
    if (round.score) round.score->Initialize();
    if (round.hud) round.hud->CloseEndPanel();
}
