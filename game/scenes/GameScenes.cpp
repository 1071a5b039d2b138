#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/scenes/CreatorScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LevelSelectScene.h"
#include "game/scenes/LoaderScene.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/scenes/TitleScene.h"

void RegisterGameScenes(wg::Engine& engine) {
    // Before the loader writes the first profile value: every one is queued for the cloud.
    CirrusCloudSave::Install();
    // Each scene's builder registers here, in build order: the loader first, then "title",
    // "levelselect", "game", "chibicreator".
    RegisterLoaderScene(engine.Scenes());
    RegisterTitleScene(engine.Scenes());
    RegisterLevelSelectScene(engine.Scenes());
    RegisterGameScene(engine.Scenes());
    RegisterCreatorScene(engine.Scenes());
    engine.Scenes().Register("showcase", BuildShowcaseScene);
}
