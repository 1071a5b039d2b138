#pragma once
// One round in the game scene is three controllers, wired to each other by whoever builds the
// scene (WireRound) rather than looked up:
//
//   TileController   the board: deals the start word, moves letters between the rows, judges a
//                    submission; it ends the round (RoundEnd) when the scorer's clock runs out.
//   ScoreController  owns the round's numbers: the clock, the score, the combo, the points of
//                    every accepted word, and the coins and experience credited at the end.
//                    Nothing else keeps or changes them.
//   HUDController    shows those numbers and runs the end panel. For an accepted word it asks
//                    the scorer for the points and hands them back to be counted, then shows
//                    them flying to the score; it keeps no number of its own.
//
// Tiles and the desktop keyboard are wired to the board the same way. Each controller's
// `Instance` static stays for what lives outside the round (the autoplay, tests).
#include "engine/core/Ref.h"

class HUDController;
class ScoreController;
class TileController;

struct RoundControllers {
    wg::Ref<TileController> board;
    wg::Ref<ScoreController> score;
    wg::Ref<HUDController> hud;
};

// Points the three at each other; call it while building the scene, before their first frame.
RoundControllers WireRound(TileController& board, ScoreController& score, HUDController& hud);

// Another round in the same scene: a new start word, fresh numbers, the end panel closing. The
// clock runs only when a word was dealt (the deal sets the pause flag).
void StartNewRound(const RoundControllers& round);
