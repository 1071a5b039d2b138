#pragma once
// A game scene that plays Today's Puzzle: it tells TodaysPuzzle when each round begins, hands
// on every accepted word with the second of the round's clock it came in, and sends a scored
// round once its clock has run out. Once the first round's results are up, the scene's further
// rounds are practice on the same word.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HUDController;
class ScoreController;
class TileController;

class PuzzleRound : public wg::Component {
public:
    wg::Ref<TileController> board;
    wg::Ref<ScoreController> score;
    wg::Ref<HUDController> hud;

protected:
    void OnFrame() override;

private:
    bool begun_ = false;
    bool ended_ = false;
    bool madePractice_ = false;
    size_t wordsSeen_ = 0;
};
