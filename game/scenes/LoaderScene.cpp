#include "game/scenes/LoaderScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiBuild.h"
#include "game/presentation/Palette.h"
#include "game/presentation/ScreenFit.h"
#include "game/startup/LoadingBar.h"
#include "game/startup/MainLoader.h"
#include "game/startup/ProfileStartup.h"

namespace {

namespace ui = wg::ui;

// Layout on the 1080 x 1920 reference screen: the game's name in the upper half, the bar below
// the middle with the spinner above it and the loading text under it.
constexpr float TRACK_INSET = 18;  // track edge to the fill's left end
constexpr float TRACK_HEIGHT = 76;
constexpr float FILL_HEIGHT = TRACK_HEIGHT - 2 * 12;
constexpr float TRACK_Y = -560;
// The fill's width before the load has moved it: just its two rounded ends.
constexpr float FILL_START_WIDTH = 40;

// The capitals come from the markup tag inside the string; the text itself stays lower case.
void AddTitle(wg::GameObject& screen) {
    ui::LabelDef title;
    title.rect = ui::RectDef::Centered({0, 420}, {1000, 200});
    title.text = "<uppercase>word garden";
    title.fontSize = 128;
    title.shadowColor = wg::Color(0, 0, 0, 0.25f);
    ui::CreateLabel(screen, "Title", title);
}

// Returns the component on the fill, not on the track, so the object it belongs to is the one
// whose width shows the progress.
LoadingBar& AddBar(wg::GameObject& screen) {
    ui::ImageDef track;
    track.rect =
        ui::RectDef::Centered({0, TRACK_Y}, {LoadingBar::maxX + 2 * TRACK_INSET, TRACK_HEIGHT});
    track.sprite = "loading_bar_bg";
    track.borderScale = 0.9f;
    track.raycastTarget = false;
    ui::Image& trackImage = ui::CreateImage(screen, "Track", track);

    ui::ImageDef fill;
    // Anchor and pivot are both at the middle of the left edge, so a change of width moves only
    // the right end. With a centred pivot the fill would spread both ways and leave the track's
    // left end.
    fill.rect.anchorMin = fill.rect.anchorMax = {0, 0.5f};
    fill.rect.pivot = {0, 0.5f};
    fill.rect.position = {TRACK_INSET, 0};
    fill.rect.size = {FILL_START_WIDTH, FILL_HEIGHT};
    fill.sprite = "loading_bar_fill";
    fill.borderScale = 0.66f;
    fill.raycastTarget = false;
    ui::Image& fillImage = ui::CreateImage(trackImage.GetGameObject(), "Bar", fill);
    return fillImage.GetGameObject().AddComponent<LoadingBar>();
}

}  // namespace

void BuildLoaderScene(wg::Scene& scene) {
    wg::GameObject& screen = ui::CreateCanvas("LoadingScreen");
    // On a screen of another shape the title and the bar keep the layout's width.
    screen.AddComponent<CanvasScalerResolver>();
    ui::ImageDef background;
    background.rect = ui::RectDef::Stretch();
    background.color = palette::kLoaderBackground;
    background.raycastTarget = false;
    ui::CreateImage(screen, "Background", background);
    AddTitle(screen);

    LoadingBar& bar = AddBar(screen);

    ui::ImageDef spinner;
    spinner.rect = ui::RectDef::Centered({0, TRACK_Y + 150}, {110, 110});
    spinner.sprite = "icon_spinner";
    spinner.raycastTarget = false;
    bar.spinRect = ui::CreateImage(screen, "Spinner", spinner).GetGameObject();

    ui::LabelDef text;
    text.rect = ui::RectDef::Centered({0, TRACK_Y - 110}, {800, 90});
    text.text = "Loading...";
    text.fontSize = 60;
    bar.loaderTxt = ui::CreateLabel(screen, "LoadingText", text);

    wg::GameObject& loaderObject = wg::GameObject::Create("MainLoader");
    MainLoader& loader = loaderObject.AddComponent<MainLoader>();
    loader.loadingBar = bar;
    loader.profile = std::make_unique<ProfileStartup>();
}

void RegisterLoaderScene(wg::SceneManager& scenes) {
    scenes.Register(kLoaderScene, BuildLoaderScene);
}
