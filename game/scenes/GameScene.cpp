#include "game/scenes/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSprites.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundPrefab.h"
#include "game/round/BoardKeyboard.h"
#include "game/round/GameSceneActions.h"
#include "game/round/HUDController.h"
#include "game/round/ModeBanner.h"
#include "game/round/RoundTemplates.h"
#include "game/round/RoundUi.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"
#include "game/round/TileRowLayout.h"

namespace {

using wg::ui::RectDef;

constexpr int kSlots = 10;  // placeholders: the longest start word the board takes
constexpr float kStatusBarHeight = 170;

wg::ui::LabelDef Text(RectDef rect, std::string text, float size,
                      wg::Color color = RoundUi::kCream) {
    wg::ui::LabelDef def;
    def.rect = rect;
    def.text = std::move(text);
    def.fontSize = size;
    def.color = color;
    def.shadowColor = RoundUi::kShadow;
    return def;
}

wg::ui::ImageDef Sprite(RectDef rect, std::string sprite, wg::Color color = wg::Color::White()) {
    wg::ui::ImageDef def;
    def.rect = rect;
    def.sprite = std::move(sprite);
    def.color = color;
    def.raycastTarget = false;
    return def;
}

wg::ui::ButtonDef ButtonOf(RectDef rect, std::string sprite, std::string caption,
                           std::function<void()> onClick, float fontSize = 70) {
    wg::ui::ButtonDef def;
    def.rect = rect;
    def.image.sprite = std::move(sprite);
    def.label.text = std::move(caption);
    def.label.fontSize = fontSize;
    def.onClick = std::move(onClick);
    return def;
}

wg::GameObject& Group(wg::GameObject& parent, std::string name, RectDef rect) {
    return wg::ui::CreateRect(parent, std::move(name), rect);
}

// The sky: a vertical blend in solid bands, drawn without a texture.
void BuildBackground(wg::GameObject& canvas) {
    constexpr int kBands = 32;
    const wg::Color bottom = wg::Color::FromBytes(118, 84, 210);
    const wg::Color top = wg::Color::FromBytes(84, 172, 238);
    wg::GameObject& sky = Group(canvas, "Background", RectDef::Stretch());
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / (kBands - 1);
        wg::ui::ImageDef band;
        const float from = static_cast<float>(i) / kBands;
        band.rect.anchorMin = {0, from};
        band.rect.anchorMax = {1, from + 1.0f / kBands};
        band.rect.size = {0, 1};  // a hair of overlap hides the seams
        band.color = wg::Lerp(bottom, top, t);
        band.raycastTarget = false;
        wg::ui::CreateImage(sky, "Band" + std::to_string(i), band);
    }
}

// The time pill, the score pill and the combo badge under the status bar.
void BuildHudBar(wg::GameObject& hudRoot, HUDController& hud, GameSceneActions& actions) {
    wg::GameObject& bar = Group(
        hudRoot, "TopBar", RectDef::Anchored({0.5f, 1}, {0, -kStatusBarHeight - 20}, {1040, 190}));

    wg::GameObject& time =
        wg::ui::CreateImage(bar, "Time",
                            Sprite(RectDef::Anchored({0, 0.5f}, {20, 0}, {330, 150}), "pill",
                                   wg::Color::FromBytes(62, 36, 124, 200)))
            .GetGameObject();
    wg::ui::CreateImage(time, "Icon",
                        Sprite(RectDef::Anchored({0, 0.5f}, {26, 0}, {96, 96}), "icon_clock"));
    hud.timeText = &wg::ui::CreateLabel(
        time, "Label", Text(RectDef::Stretch(120, 8, 20, 0), "75", 92, wg::Color::White()));

    wg::GameObject& score =
        wg::ui::CreateImage(bar, "Score",
                            Sprite(RectDef::Anchored({0.5f, 0.5f}, {40, 0}, {380, 150}), "pill",
                                   wg::Color::FromBytes(62, 36, 124, 200)))
            .GetGameObject();
    wg::ui::CreateImage(score, "Icon",
                        Sprite(RectDef::Anchored({0, 0.5f}, {26, 0}, {96, 96}), "icon_star"));
    hud.scoreText = &wg::ui::CreateLabel(
        score, "Label", Text(RectDef::Stretch(120, 8, 20, 0), "0", 92, RoundUi::kGold));

    // The badge is shown in Combos only (the HUD activates it); its scale is the streak's size.
    wg::GameObject& badge =
        wg::ui::CreateImage(
            bar, "Combo",
            Sprite(RectDef::Anchored({1, 0.5f}, {-150, -6}, {210, 210}), "button_round_pink"))
            .GetGameObject();
    hud.combosText = &wg::ui::CreateLabel(
        badge, "Label", Text(RectDef::Stretch(0, 14, 0, 0), "x1", 100, wg::Color::White()));
    badge.SetActive(false);

    wg::GameObject& ribbon =
        wg::ui::CreateImage(
            hudRoot, "Mode",
            Sprite(RectDef::Anchored({0.5f, 1}, {0, -kStatusBarHeight - 250}, {620, 140}),
                   "ribbon"))
            .GetGameObject();
    auto& banner = ribbon.AddComponent<ModeBanner>();
    banner.label = &wg::ui::CreateLabel(
        ribbon, "Label", Text(RectDef::Stretch(0, 22, 0, 0), "", 72, RoundUi::kCream));

    wg::ui::CreateButton(
        bar, "Settings",
        ButtonOf(RectDef::Anchored({1, 0.5f}, {-20, 0}, {120, 120}), "button_round_blue", "",
                 [&actions] { actions.OnMenuSettings(); }));
    wg::GameObject& settings = *bar.Find("Settings");
    wg::ui::CreateImage(settings, "Icon",
                        Sprite(RectDef::Stretch(22, 26, 22, 18), "icon_settings"));
}

// The two rows: start tiles over the end slots and their placeholders.
void BuildBoard(wg::GameObject& canvas, TileController& board) {
    wg::GameObject& area =
        Group(canvas, "Board", RectDef::Anchored({0.5f, 0.5f}, {0, -300}, {1040, 520}));
    wg::ui::CreateImage(
        area, "Panel",
        Sprite(RectDef::Stretch(), "panel", wg::Color::FromBytes(104, 70, 190, 225)));

    auto row = [&](const char* name, float y) -> wg::GameObject& {
        wg::GameObject& r = Group(area, name, RectDef::Centered({0, y}, {980, 150}));
        r.AddComponent<TileRowLayout>();
        return r;
    };
    // The word being spelled sits on top, so the points float up from it into open sky.
    wg::GameObject& empties = row("Empties", 105);
    wg::GameObject& end = row("End", 105);
    wg::GameObject& start = row("Start", -110);
    wg::ui::CreateImage(empties, "Texture",
                        Sprite(RectDef::Stretch(-18, -18, -18, -18), "panel_inset",
                               wg::Color::FromBytes(40, 20, 90, 120)));
    for (int i = 0; i < kSlots; ++i) {
        wg::ui::CreateImage(empties, "Slot" + std::to_string(i),
                            Sprite(RectDef::Centered({0, 0}, {130, 130}), "tile_slot"));
    }
    board.startContainer = &start;
    board.endContainer = &end;
    board.emptiesContainer = &empties;

    wg::GameObject& notice =
        wg::ui::CreateLabel(
            area, "NoWords",
            Text(RectDef::Stretch(40, 40, 40, 40),
                 "No words to play.\nThe word lists are missing or damaged.", 60, RoundUi::kInk))
            .GetGameObject();
    notice.GetComponent<wg::ui::Label>()->wrap = true;
    notice.SetActive(false);
    board.noWordsNotice = &notice;
}

void BuildControls(wg::GameObject& canvas, GameSceneActions& actions) {
    wg::GameObject& controls =
        Group(canvas, "Controls", RectDef::Anchored({0.5f, 0}, {0, 170}, {1040, 190}));
    wg::ui::CreateButton(
        controls, "Clear",
        ButtonOf(RectDef::Anchored({0, 0.5f}, {20, 0}, {400, 170}), "button_orange", "Clear",
                 [&actions] { actions.OnClearTiles(); }));
    wg::ui::CreateButton(
        controls, "Submit",
        ButtonOf(
            RectDef::Anchored({1, 0.5f}, {-20, 0}, {560, 170}), "button_green", "Submit",
            [] {
                if (TileController* board = TileController::Instance.Get()) board->OnSubmitWord();
            },
            80));
}

void BuildEndPanel(wg::GameObject& canvas, HUDController& hud, GameSceneActions& actions) {
    wg::ui::ImageDef dim = Sprite(RectDef::Stretch(0, 0, 0, kStatusBarHeight), "", RoundUi::kDim);
    dim.raycastTarget = true;  // the board beneath takes no taps while the panel is up
    wg::GameObject& container = wg::ui::CreateImage(canvas, "EndContainer", dim).GetGameObject();
    container.AddComponent<wg::ui::CanvasGroup>().alpha = 0;

    // The list of found words comes first: it scrolls under the results and the buttons.
    wg::GameObject& list =
        Group(container, "EndPanel", RectDef::Anchored({0.5f, 1}, {0, -860}, {800, 100}));
    auto& grid = list.AddComponent<wg::ui::GridLayout>();
    grid.constraint = wg::ui::GridLayout::Constraint::FixedColumns;
    grid.count = 1;
    grid.cellSize = {800, 92};
    grid.spacing = {0, 14};

    wg::GameObject& results =
        wg::ui::CreateImage(container, "Results",
                            Sprite(RectDef::Anchored({0.5f, 1}, {0, -40}, {960, 780}), "panel",
                                   wg::Color::FromBytes(98, 64, 176)))
            .GetGameObject();
    wg::ui::CreateImage(results, "Ribbon",
                        Sprite(RectDef::Anchored({0.5f, 1}, {0, 60}, {820, 190}), "ribbon"));
    hud.endTitle = &wg::ui::CreateLabel(
        results, "Title", Text(RectDef::Anchored({0.5f, 1}, {0, 40}, {800, 160}), "GOOD JOB!", 96));
    hud.endStartWord = &wg::ui::CreateLabel(
        results, "StartWord", Text(RectDef::Anchored({0.5f, 1}, {0, -190}, {900, 110}), "", 88));
    hud.endWordCount = &wg::ui::CreateLabel(
        results, "WordCount",
        Text(RectDef::Anchored({0.5f, 1}, {0, -310}, {900, 100}), "", 80, RoundUi::kGold));
    wg::ui::CreateLabel(results, "ScoreCaption",
                        Text(RectDef::Anchored({0.5f, 1}, {-200, -430}, {380, 70}), "SCORE", 50));
    hud.endScore = &wg::ui::CreateLabel(
        results, "Score",
        Text(RectDef::Anchored({0.5f, 1}, {-200, -540}, {380, 140}), "0", 120, wg::Color::White()));
    wg::ui::CreateLabel(results, "CoinsCaption",
                        Text(RectDef::Anchored({0.5f, 1}, {200, -430}, {380, 70}), "COINS", 50));
    wg::ui::CreateImage(results, "CoinIcon",
                        Sprite(RectDef::Anchored({0.5f, 1}, {110, -545}, {100, 100}), "icon_coin"));
    hud.coinsEarned = &wg::ui::CreateLabel(
        results, "Coins",
        Text(RectDef::Anchored({0.5f, 1}, {250, -540}, {240, 140}), "+0", 110, RoundUi::kGold));

    wg::ui::ImageDef bottomBack = Sprite(RectDef::Anchored({0.5f, 0}, {0, 0}, {1080, 360}), "",
                                         wg::Color::FromBytes(40, 24, 80, 235));
    bottomBack.raycastTarget = true;
    wg::GameObject& bottom = wg::ui::CreateImage(container, "Buttons", bottomBack).GetGameObject();
    bottom.AddComponent<wg::ui::CanvasGroup>().alpha = 0;
    wg::ui::CreateButton(bottom, "NewGame",
                         ButtonOf(
                             RectDef::Anchored({0.5f, 1}, {0, -30}, {900, 170}), "button_green",
                             "New Game", [&actions] { actions.OnNewGame(); }, 80));
    wg::ui::CreateButton(bottom, "LevelSelect",
                         ButtonOf(
                             RectDef::Anchored({0, 0}, {90, 30}, {440, 140}), "button_blue",
                             "Modes", [&actions] { actions.OnReturnToLevelSelect(); }, 64));
    wg::ui::CreateButton(bottom, "Creator",
                         ButtonOf(
                             RectDef::Anchored({1, 0}, {-90, 30}, {440, 140}), "button_purple",
                             "Dress Up", [&actions] { actions.OnLoadCreatorScene(); }, 64));
    bottom.SetActive(false);
    container.SetActive(false);

    hud.endContainer = &container;
    hud.endNoLoginPanel = &bottom;
}

void BuildGameScene(wg::Scene&) {
    RegisterRoundTemplates();
    EnsureSoundController();

    wg::ui::CanvasDef canvasDef;
    wg::GameObject& canvas = wg::ui::CreateCanvas("Canvas", canvasDef);
    BuildBackground(canvas);

    wg::GameObject& boardObject = Group(canvas, "Round", RectDef::Stretch());
    auto& actions = boardObject.AddComponent<GameSceneActions>();
    boardObject.AddComponent<wg::AudioSource>();
    auto& board = boardObject.AddComponent<TileController>();
    auto& score = boardObject.AddComponent<ScoreController>();
    (void)score;
    BuildBoard(boardObject, board);
    BuildControls(boardObject, actions);

    wg::GameObject& hudObject = Group(canvas, "HUD", RectDef::Stretch());
    auto& timerLow = hudObject.AddComponent<wg::AudioSource>();
    auto& hud = hudObject.AddComponent<HUDController>();
    timerLow.SetClip(wg::AudioSystem::Current().LoadClip("Sounds/TIMER LOW"));
    hud.timerLowAudioSrc = &timerLow;
    wg::GameObject& comboSound = wg::GameObject::Create("ComboSound", &hudObject);
    hud.comboAudioSource = &comboSound.AddComponent<wg::AudioSource>();
    wg::GameObject& endSound = wg::GameObject::Create("EndSound", &hudObject);
    hud.noPitchSource = &endSound.AddComponent<wg::AudioSource>();
    BuildHudBar(hudObject, hud, actions);
    BuildEndPanel(canvas, hud, actions);

    auto& keyboard = boardObject.AddComponent<BoardKeyboard>();
    keyboard.submit = [] {
        if (TileController* b = TileController::Instance.Get()) b->OnSubmitWord();
    };
    keyboard.clear = [&actions] { actions.OnClearTiles(); };
}

}  // namespace

void RegisterGameScene(wg::SceneManager& scenes) {
    scenes.Register("game", BuildGameScene);
}
