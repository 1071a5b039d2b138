#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/scenes/ShowcaseScene.h"

void RegisterGameScenes(wg::Engine& engine) {
    // Each scene's builder registers here, in build order: the loader first, then "title",
    // "levelselect", "game", "chibicreator".
    RegisterLoaderScene(engine.Scenes());
    // An empty "title" until its own builder exists, so that the loader has a scene to open.
    engine.Scenes().Register("title", [](wg::Scene&) {});
    RegisterGameScene(engine.Scenes());
    engine.Scenes().Register("showcase", BuildShowcaseScene);
}
