#pragma once
// Today's Puzzle in the scenes: its button on the level select and, while it is played, in the
// game scene the day's word on the board, the round's link to the server and, on the end panel, the
// rank line and the Share button in the place of Dress Up.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/round/Round.h"

class ButtonController;

// The level select's wide "Today's Puzzle" button between the carousel and the two mode
// buttons.
void BuildPuzzleButton(wg::GameObject& canvas, wg::Ref<ButtonController> buttons);

// `endContainer` is the end panel ("EndContainer", with its "Buttons" strip).
void BuildPuzzleRoundParts(wg::GameObject& roundObject, const RoundControllers& round,
                           wg::GameObject& endContainer);
