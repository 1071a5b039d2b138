#pragma once
// One round in the game scene is three controllers that point one way, wired by whoever builds
// the scene (WireRound) rather than looked up:
//
//   HUDController    shows the round: it reads the scorer's numbers and subscribes to what the
//                    scorer publishes (each accepted word's points, the combo's steps, the
//                    round's end with its RoundResult, which the end panel shows) and to the
//                    board's messages. Nothing in the round calls it.
//   TileController   the board: deals the start word, moves letters between the rows, judges a
//                    submission, and hands every accepted word to the scorer.
//   ScoreController  owns the round's numbers: the clock, the score, the words found and the
//                    points of each, the combo, the round's end, and the coins and experience
//                    credited then. Nothing else keeps or changes them; it calls nothing of the
//                    round and only publishes.
//
// Tiles hand their taps to the board through a callback the board sets, and the desktop keyboard
// is wired to the board. Outside the round (the autoplay, tests, benchmarks), the live three are
// wg::Current<TileController>, <ScoreController> and <HUDController>.
#include "engine/core/Ref.h"

class HUDController;
class ScoreController;
class TileController;

struct RoundControllers {
    wg::Ref<TileController> board;
    wg::Ref<ScoreController> score;
    wg::Ref<HUDController> hud;
};

// Points the board at the scorer and has the HUD observe both; call it while building the scene,
// before their first frame.
RoundControllers WireRound(TileController& board, ScoreController& score, HUDController& hud);

// Another round in the same scene: a new start word, fresh numbers, the end panel closing. The
// clock runs only when a word was dealt (the deal sets the pause flag).
void StartNewRound(const RoundControllers& round);
