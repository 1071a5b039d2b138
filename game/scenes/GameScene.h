#pragma once
// The scene "game": the status bar area, the clock, score and combo badge, the board with its
// two rows of tiles, the submit and clear buttons, a settings button and the end-of-round
// panel, over the generated background. Laid out for a 1080 x 1920 portrait canvas that also
// reads on tall phones and square tablets.
namespace wg {
class SceneManager;
}

// Registers the scene "game" (and the templates it spawns) in build order.
void RegisterGameScene(wg::SceneManager& scenes);
