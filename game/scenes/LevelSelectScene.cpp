/*
 * Builds the mode-choosing screen and registers it with the scene manager. The builder first makes
 * the shared scene base, then hangs everything on its canvas: corner menu buttons, a heading, the
 * carousel, the puzzle button and two direct-start mode buttons. Menu and mode buttons act through
 * the base's ButtonController, while the carousel's start goes through GameSelectController and
 * the current SceneController. Nothing is kept here between builds; what the callbacks need is
 * captured or looked up when they run.
 */
#include "game/scenes/LevelSelectScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/Modes.h"
#include "game/core/SceneNames.h"
#include "game/menus/ButtonController.h"
#include "game/menus/DesktopKeys.h"
#include "game/presentation/Palette.h"
#include "game/puzzle/LeaderboardView.h"
#include "game/round/GameSelectController.h"
#include "game/scenes/PuzzleSceneParts.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/SceneController.h"

namespace {

using namespace wg::ui;

// Both anchors collapse to one point, so `size` is the real size and does not stretch with the
// parent. Unlike RectDef::Anchored, the pivot stays as Centered set it, so `position` places the
// rect's middle.
RectDef At(wg::Vec2 anchor, wg::Vec2 position, wg::Vec2 size) {
    RectDef rect = RectDef::Centered(position, size);
    rect.anchorMin = rect.anchorMax = anchor;
    return rect;
}

// The carousel card: the mode's name and description between two arrows, the start button
// below, driven by the mode carousel.
void CreateCarousel(wg::GameObject& canvas) {
    wg::GameObject& carousel =
        CreateRect(canvas, "Carousel", At({0.5f, 0.5f}, {0, -40}, {1000, 880}));
    // Measured from the top of the 880-high carousel, the card covers 80 to 640 and the start
    // button 680 to 880, leaving a gap of 40.
    Image& card =
        scenekit::CreatePanel(carousel, "Card", RectDef::Anchored({0.5f, 1}, {0, -80}, {800, 560}));
    wg::GameObject& c = card.GetGameObject();
    ImageDef ribbon;
    ribbon.rect = RectDef::Anchored({0.5f, 1}, {0, 80}, {720, 200});
    ribbon.sprite = "ribbon";
    Image& ribbonImage = CreateImage(c, "Ribbon", ribbon);
    LabelDef type =
        scenekit::Rimmed(scenekit::Text(RectDef::Centered({0, 14}, {540, 110}), "Normal", 80));
    type.overflow = wg::TextOverflow::Shrink;
    Label& typeLabel = CreateLabel(ribbonImage.GetGameObject(), "TextType", type);
    // The ribbon rises 80 above the card and is 200 high, so it covers the card's top 120; the top
    // inset of 150 keeps the description 30 clear of it.
    LabelDef desc = scenekit::Text(RectDef::Stretch(70, 50, 70, 150), "", 52, palette::kPanelInk);
    desc.wrap = true;
    desc.overflow = wg::TextOverflow::Shrink;
    desc.shadowColor = wg::Color::Clear();
    Label& descLabel = CreateLabel(c, "TextDesc", desc);

    auto& select = carousel.AddComponent<GameSelectController>();
    select.textType = typeLabel;
    select.textDesc = descLabel;
    // The arrows and the start button get empty click handlers here; the controller receives them
    // through these fields.
    select.prevArrow = &scenekit::CreateRoundButton(
        carousel, "PrevArrow", RectDef::Anchored({0, 1}, {-10, -360}, {170, 180}),
        "button_round_blue", "icon_arrow_left", {});
    select.nextArrow = &scenekit::CreateRoundButton(
        carousel, "NextArrow", RectDef::Anchored({1, 1}, {10, -360}, {170, 180}),
        "button_round_blue", "icon_arrow_right", {});
    select.startGameBtn = &scenekit::CreatePillButton(
        carousel, "StartGame", RectDef::Anchored({0.5f, 0}, {0, 0}, {640, 200}), "button_green",
        "Play!", {}, 90);
    // The SceneController is looked up at the time of the call, and without a current one the call
    // does nothing.
    select.loadGame = [] {
        if (SceneController* flow = wg::Current<SceneController>::Get()) flow->LoadGame();
    };
    // The keys take their buttons from the controller's fields, so this must stay below the
    // assignments to them.
    auto& keys = carousel.AddComponent<DesktopKeys>();
    keys.mainButton = select.startGameBtn;
    keys.previous = select.prevArrow;
    keys.next = select.nextArrow;
}

// A wide button under the carousel that starts `type` at once, its icon on the left and the
// mode's title beside it; the button is named after the mode.
void CreateModeButton(wg::GameObject& canvas, StaticData::GAMETYPE type, float x,
                      std::string sprite, std::string icon, wg::Ref<ButtonController> buttons) {
    // `type` must be a mode FindMode knows, because the result is dereferenced untested.
    const ModeInfo& mode = *FindMode(type);
    // The click handler keeps this pointer, not the characters, so the mode's name must outlive
    // the button.
    const char* name = mode.name;
    ButtonDef def;
    // With x at -255 and 255 and a width of 480, the pair spans -495 to -15 and 15 to 495, 30
    // apart.
    def.rect = At({0.5f, 0}, {x, 200}, {480, 190});
    def.image.sprite = std::move(sprite);
    def.label.text = mode.title;
    def.label.fontSize = 66;
    def.label.rect = RectDef::Stretch(136, 16, 24, 10);
    def.label = scenekit::Rimmed(def.label);
    def.onClick =
        scenekit::OnButtons(buttons, [name](ButtonController& b) { b.OnStartGame(name); });
    Button& button = CreateButton(canvas, name, def);
    ImageDef iconDef;
    iconDef.rect = RectDef::Anchored({0, 0.5f}, {26, 6}, {116, 116});
    iconDef.sprite = std::move(icon);
    iconDef.preserveAspect = true;
    // The icon takes no pointer hits, so a tap on it reaches the button.
    iconDef.raycastTarget = false;
    CreateImage(button.GetGameObject(), "Icon", iconDef);
}

}  // namespace

void BuildLevelSelectScene(wg::Scene&) {
    SceneBase base = BuildSceneBase();
    wg::GameObject& canvas = base.canvas;

    // Settings and store under the status bar's two ends.
    scenekit::CreateRoundButton(
        canvas, "Settings", RectDef::Anchored({0, 1}, {40, -210}, {150, 160}), "button_round",
        "icon_settings",
        scenekit::OnButtons(base.buttons, [](ButtonController& b) { b.OnMenuSettings(true); }));
    scenekit::CreateRoundButton(
        canvas, "Store", RectDef::Anchored({1, 1}, {-40, -210}, {150, 160}), "button_round_purple",
        "icon_store",
        scenekit::OnButtons(base.buttons, [](ButtonController& b) { b.OnMenuStore(true); }));
    // The upper buttons end 370 below the top (210 + 160), so this second row at 390 leaves 20
    // between them.
    scenekit::CreateRoundButton(
        canvas, "Records", RectDef::Anchored({0, 1}, {40, -390}, {150, 160}), "button_round_green",
        "icon_trophy",
        scenekit::OnButtons(base.buttons, [](ButtonController& b) { b.OnMenuRecords(true); }));
    scenekit::CreateRoundButton(
        canvas, "Leaderboard", RectDef::Anchored({1, 1}, {-40, -390}, {150, 160}),
        "button_round", "icon_star", scenekit::OnButtons(base.buttons, [](ButtonController& b) {
            b.OnMenuNamed(LeaderboardView::kMenuName, true);
        }));
    // On a 1080-wide canvas the heading spans 190 to 890, exactly the room between the corner
    // buttons.
    LabelDef heading = scenekit::Text(At({0.5f, 1}, {0, -330}, {700, 100}), "Choose a Mode", 68);
    heading.outlineColor = palette::kTextRim;  // it stands over the clouds
    heading.outlineWidth = 5;
    CreateLabel(canvas, "Heading", heading);

    CreateCarousel(canvas);

    BuildPuzzleButton(canvas, base.buttons);
    // The two modes outside the carousel, side by side under it.
    CreateModeButton(canvas, StaticData::GAMETYPE::DailyWord, -255, "button_orange", "icon_clock",
                     base.buttons);
    CreateModeButton(canvas, StaticData::GAMETYPE::Practice, 255, "button_blue", "icon_sprout",
                     base.buttons);
}

// RegisterGameScenes calls this after the title and before the game scene; that order is the build
// order.
void RegisterLevelSelectScene(wg::SceneManager& scenes) {
    scenes.Register(kLevelSelectScene, BuildLevelSelectScene);
}
