#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelSelectScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/scenes/TitleScene.h"

void RegisterGameScenes(wg::Engine& engine) {
    // Each scene's builder registers here, in build order: the loader first, then "title",
    // "levelselect", "game", "chibicreator".
    RegisterLoaderScene(engine.Scenes());
    RegisterTitleScene(engine.Scenes());
    RegisterLevelSelectScene(engine.Scenes());
    RegisterGameScene(engine.Scenes());
    engine.Scenes().Register("showcase", BuildShowcaseScene);
}
