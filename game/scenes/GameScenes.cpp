#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"

void RegisterGameScenes(wg::Engine& engine) {
    // Each scene's builder registers here, in build order: the loader first, then "title",
    // "levelselect", "game", "chibicreator".
    (void)engine;
}
