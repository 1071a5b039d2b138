#include "game/scenes/LoaderScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/ProfileStartup.h"
#include "game/startup/LoadingBar.h"
#include "game/startup/MainLoader.h"

namespace {

// Layout on the 1080 x 1920 reference screen: the bar grows rightwards from its left end,
// centred below the middle, with the spinner above it.
constexpr wg::Vec2 CENTRE{0.5f, 0.5f};
constexpr float BAR_HEIGHT = 36;
constexpr float BAR_Y = -620;
constexpr float SPINNER_SIZE = 96;
constexpr float SPINNER_Y = -500;

}  // namespace

void BuildLoaderScene(wg::Scene& scene) {
    wg::GameObject& screen = wg::GameObject::Create("LoadingScreen");
    screen.GetTransform().isRect = true;
    screen.GetTransform().Stretch();

    wg::GameObject& spinner = wg::GameObject::Create("Spinner", &screen);
    spinner.GetTransform().isRect = true;
    spinner.GetTransform().SetRect(CENTRE, CENTRE, {0, SPINNER_Y}, {SPINNER_SIZE, SPINNER_SIZE});

    wg::GameObject& barObject = wg::GameObject::Create("Bar", &screen);
    barObject.GetTransform().isRect = true;
    barObject.GetTransform().SetRect(CENTRE, CENTRE, {-LoadingBar::maxX / 2, BAR_Y},
                                     {0, BAR_HEIGHT}, {0, 0.5f});
    LoadingBar& bar = barObject.AddComponent<LoadingBar>();
    bar.spinRect = spinner;

    wg::GameObject& loaderObject = wg::GameObject::Create("MainLoader");
    MainLoader& loader = loaderObject.AddComponent<MainLoader>();
    loader.loadingBar = bar;
    loader.profile = std::make_unique<ProfileStartup>();
}

void RegisterLoaderScene(wg::SceneManager& scenes) {
    scenes.Register(LOADER_SCENE, BuildLoaderScene);
}
