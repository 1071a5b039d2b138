#include "game/scenes/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSprites.h"
#include "game/characters/Chibi.h"
#include "game/characters/ChibiBuilder.h"
#include "game/core/ModalLayer.h"
#include "game/core/SceneNames.h"
#include "game/menus/ButtonController.h"
#include "game/menus/DesktopKeys.h"
#include "game/menus/MenuController.h"
#include "game/presentation/MoreBelowSign.h"
#include "game/presentation/Palette.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/TouchScroll.h"
#include "game/progression/UserController.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "game/round/BoardKeyboard.h"
#include "game/round/FoundWordsStrip.h"
#include "game/round/HUDController.h"
#include "game/round/LowTimeWarning.h"
#include "game/round/HintController.h"
#include "game/round/ModeBanner.h"
#include "game/round/Round.h"
#include "game/round/RoundTemplates.h"
#include "game/round/RoundTexts.h"
#include "game/round/ScoreController.h"
#include "game/round/TileController.h"
#include "game/round/TileRowLayout.h"
#include "game/scenes/PuzzleSceneParts.h"
#include "game/scenes/SceneKit.h"

namespace {

using wg::ui::RectDef;

constexpr int kSlots = kBoardSlots;  // placeholders: the longest start word the board takes

// Below the status bar (scenekit::kStatusBarHeight): the HUD's bar of time and score and, under
// it, the mode ribbon. The end panel's dimming begins a little inside the status bar's row, so
// no seam of the board shows between them.
constexpr float kHudTop = scenekit::kStatusBarHeight + 4;
constexpr float kModeRibbonTop = kHudTop + 195;
constexpr float kEndDimTop = scenekit::kStatusBarHeight - 16;

// The round's labels: cream unless said otherwise, with the round's deeper shadow.
wg::ui::LabelDef Text(RectDef rect, std::string text, float size,
                      wg::Color color = palette::kCream) {
    return scenekit::Text(rect, std::move(text), size, color, scenekit::kRoundTextShadow);
}

wg::ui::ImageDef Sprite(RectDef rect, std::string sprite, wg::Color color = wg::Color::White()) {
    wg::ui::ImageDef def;
    def.rect = rect;
    def.sprite = std::move(sprite);
    def.color = color;
    def.raycastTarget = false;
    return def;
}

// The board's calls to a character, skipped once it is gone.
BoardCharacter Reactions(wg::Ref<Chibi> chibi) {
    const auto call = [chibi](void (Chibi::*reaction)()) {
        return [chibi, reaction] {
            if (chibi) (chibi.Get()->*reaction)();
        };
    };
    return {call(&Chibi::MakeHappy), call(&Chibi::ReactNegatively), call(&Chibi::MakeDisappointed),
            call(&Chibi::SetRandomSkinOutfit)};
}

using Buttons = wg::Ref<ButtonController>;
using scenekit::OnButtons;

wg::GameObject& Group(wg::GameObject& parent, std::string name, RectDef rect) {
    return wg::ui::CreateRect(parent, std::move(name), rect);
}

// The two characters, in the world behind the canvas, standing on the board: the player's on
// the left facing the opponent.
wg::Ref<wg::ParticleEmitter> BuildWorld(TileController& board) {
    wg::GameObject& characters = wg::GameObject::Create("Characters");
    const auto place = [&](const char* name, ChibiRole role, float x, float facing) {
        wg::GameObject& chibi = BuildChibi(name, role, &characters);
        chibi.GetTransform().localPosition = {x, 2.0f, 0};
        chibi.GetTransform().localScale = {0.85f * facing, 0.85f, 1};
        return wg::Ref<Chibi>(chibi.GetComponent<Chibi>());
    };
    board.playerChibi = Reactions(place("Player", ChibiRole::Player, -2.6f, 1));
    board.opponentChibi = Reactions(place("Opponent", ChibiRole::Opponent, 2.6f, -1));

    // The burst of an accepted word, thrown up from the top of the board into the sky.
    wg::GameObject& burstObject = wg::GameObject::Create("SubmitBurst", &characters);
    burstObject.GetTransform().localPosition = {0, 2.3f, 0};
    auto& burst = burstObject.AddComponent<wg::ParticleEmitter>();
    burst.sprite = wg::ui::FindSprite("particle_star");
    burst.playOnEnable = false;
    burst.loop = false;
    burst.rate = 0;
    burst.burst = 26;
    burst.duration = 0.05f;
    burst.lifetime = {0.6f, 1.0f};
    burst.speed = {2.5f, 6};
    burst.direction = 90;
    burst.spread = 150;
    burst.startSize = {0.55f, 1.0f};
    burst.endSizeFactor = 0.2f;
    burst.spin = {-200, 200};
    burst.gravity = {0, -7};
    burst.colors = {palette::kHighlightGold, palette::kCream, palette::kBurstPink};
    burst.sortingOrder = 10;
    return &burst;
}

// One of the HUD's pills: an icon on the left, then the label it returns.
wg::ui::Label& CreateHudPill(wg::GameObject& bar, std::string name, RectDef rect, std::string icon,
                             std::string text, wg::Color color) {
    wg::GameObject& pill =
        wg::ui::CreateImage(bar, std::move(name), Sprite(rect, "pill", palette::kHudPill))
            .GetGameObject();
    wg::ui::CreateImage(pill, "Icon",
                        Sprite(RectDef::Anchored({0, 0.5f}, {26, 0}, {96, 96}), std::move(icon)));
    wg::ui::LabelDef label =
        scenekit::Rimmed(Text(RectDef::Stretch(120, 8, 20, 0), std::move(text), 92, color));
    label.overflow = wg::TextOverflow::Shrink;  // a long score stays inside its pill
    return wg::ui::CreateLabel(pill, "Label", label);
}

// The time pill, the score pill and the combo badge under the status bar, side by side with a
// gap between each: the badge, at its largest and with its number pulsing, stays clear of the
// score.
void BuildHudBar(wg::GameObject& hudRoot, HUDController& hud, const Buttons& actions) {
    wg::GameObject& bar =
        Group(hudRoot, "TopBar", RectDef::Anchored({0.5f, 1}, {0, -kHudTop}, {1040, 190}));

    const RectDef clockRect = RectDef::Anchored({0, 0.5f}, {20, 0}, {300, 150});
    hud.timeText = &CreateHudPill(bar, "Time", clockRect, "icon_clock", "75", wg::Color::White());
    hud.timePanel = hud.timeText->GetGameObject().Parent();
    hud.timeLowColor = wg::Color::White();  // the pill turns red instead, behind rimmed text
    auto& warning = hud.timePanel->AddComponent<LowTimeWarning>();
    warning.pill = hud.timePanel->GetComponent<wg::ui::Image>();
    warning.icon = hud.timePanel->Find("Icon")->GetComponent<wg::ui::Image>();
    warning.warningIcon = wg::ui::FindSprite("icon_alarm");
    hud.lowTimeWarning = warning;
    // An untimed round has no clock to show; the player ends it here instead (the HUD shows one
    // or the other).
    wg::ui::Button& end = scenekit::CreatePillButton(
        bar, "End", clockRect, "button_pink", "End",
        OnButtons(actions, [](ButtonController& b) { b.OnEndRound(); }), 80);
    hud.endRoundButton = &end.GetGameObject();
    hud.endRoundButton->SetActive(false);
    hud.scoreText =
        &CreateHudPill(bar, "Score", RectDef::Anchored({0.5f, 0.5f}, {-5, 0}, {360, 150}),
                       "icon_star", "0", palette::kHighlightGold);

    // The badge is shown in Combos only (the HUD activates it); its scale is the streak's size.
    wg::GameObject& badge =
        wg::ui::CreateImage(
            bar, "Combo",
            Sprite(RectDef::Anchored({1, 0.5f}, {-150, -6}, {180, 180}), "button_round_pink"))
            .GetGameObject();
    wg::ui::LabelDef combo =
        scenekit::Rimmed(Text(RectDef::Stretch(20, 14, 20, 0), "x1", 90, wg::Color::White()));
    combo.overflow = wg::TextOverflow::Shrink;
    hud.combosText = &wg::ui::CreateLabel(badge, "Label", combo);
    badge.SetActive(false);

    wg::GameObject& ribbon =
        wg::ui::CreateImage(
            hudRoot, "Mode",
            Sprite(RectDef::Anchored({0.5f, 1}, {0, -kModeRibbonTop}, {440, 110}), "ribbon"))
            .GetGameObject();
    auto& banner = ribbon.AddComponent<ModeBanner>();
    banner.label = &wg::ui::CreateLabel(
        ribbon, "Label",
        scenekit::Rimmed(Text(RectDef::Stretch(0, 18, 0, 0), "", 54, palette::kCream)));

    scenekit::CreatePillButton(
        bar, "Settings", RectDef::Anchored({1, 0.5f}, {-20, 0}, {120, 120}), "button_round_blue",
        "", OnButtons(actions, [](ButtonController& b) { b.OnMenuSettings(true); }), 70);
    wg::GameObject& settings = *bar.Find("Settings");
    wg::ui::CreateImage(settings, "Icon",
                        Sprite(RectDef::Stretch(22, 26, 22, 18), "icon_settings"));
}

// The two rows: start tiles over the end slots and their placeholders.
wg::GameObject& BuildBoard(wg::GameObject& canvas, TileController& board) {
    wg::GameObject& area =
        Group(canvas, "Board", RectDef::Anchored({0.5f, 0.5f}, {0, -300}, {1040, 520}));
    wg::ui::CreateImage(area, "Panel", Sprite(RectDef::Stretch(), "panel", palette::kBoardPanel));

    auto row = [&](const char* name, float y) -> wg::GameObject& {
        wg::GameObject& r = Group(area, name, RectDef::Centered({0, y}, {980, 150}));
        r.AddComponent<TileRowLayout>();
        return r;
    };
    // The word being spelled sits on top, so the points float up from it into open sky.
    wg::GameObject& empties = row("Empties", 105);
    wg::GameObject& end = row("End", 105);
    wg::GameObject& start = row("Start", -110);
    wg::ui::CreateImage(
        empties, "Texture",
        Sprite(RectDef::Stretch(-18, -18, -18, -18), "panel_inset", palette::kBoardInset));
    for (int i = 0; i < kSlots; ++i) {
        wg::ui::CreateImage(empties, "Slot" + std::to_string(i),
                            Sprite(RectDef::Centered({0, 0}, {130, 130}), "tile_slot"));
    }
    board.startContainer = &start;
    board.endContainer = &end;
    board.emptiesContainer = &empties;

    wg::GameObject& notice =
        wg::ui::CreateLabel(area, "NoWords",
                            Text(RectDef::Stretch(40, 40, 40, 40),
                                 "No words to play.\nThe word lists are missing or damaged.", 60,
                                 palette::kTileInk))
            .GetGameObject();
    notice.GetComponent<wg::ui::Label>()->wrap = true;
    notice.SetActive(false);
    board.noWordsNotice = &notice;
    return area;
}

// The shuffle button's and the space bar's action.
std::function<void()> ShuffleBoard(wg::Ref<TileController> board) {
    return [board] {
        if (board) board->ShuffleStartTiles();
    };
}

// A round button on one of the board panel's upper corners (`side` -1 left, 1 right): on the
// rim, above the row of the spelled word and outside the characters standing on the panel.
wg::ui::Button& CreateCornerButton(wg::GameObject& board, std::string name, float side,
                                   std::string sprite, std::string icon,
                                   std::function<void()> onClick) {
    return scenekit::CreateRoundButton(board, std::move(name),
                                       RectDef::Centered({side * 452, 262}, {124, 132}),
                                       std::move(sprite), std::move(icon), std::move(onClick));
}

// The hint button on the board's top-right corner, its price on a coin badge at its inner side.
void BuildHintButton(wg::GameObject& boardArea, TileController& board, ScoreController& score) {
    wg::ui::Button& button =
        CreateCornerButton(boardArea, "Hint", 1, "button_round_green", "icon_hint", nullptr);
    auto& hints = button.GetGameObject().AddComponent<HintController>();
    hints.board = &board;
    hints.score = &score;
    hints.button = &button;
    hints.icon = button.GetGameObject().Find("Icon")->GetComponent<wg::ui::Image>();
    button.onClick.AddListener([h = wg::Ref<HintController>(&hints)] {
        if (h) h->OnHint();
    });

    wg::GameObject& badge = wg::ui::CreateImage(button.GetGameObject(), "Price",
                                                Sprite(RectDef::Centered({-76, -42}, {118, 56}),
                                                       "pill", palette::kEndButtonsBack))
                                .GetGameObject();
    wg::ui::ImageDef coin = Sprite(RectDef::Anchored({0, 0.5f}, {6, 0}, {44, 44}), "icon_coin");
    coin.preserveAspect = true;
    wg::ui::CreateImage(badge, "Coin", coin);
    wg::ui::LabelDef price = Text(RectDef::Stretch(50, 2, 10, 0), std::to_string(kHintPriceCoins),
                                  42, palette::kHighlightGold);
    wg::ui::CreateLabel(badge, "Label", price);
}

void BuildControls(wg::GameObject& canvas, const Buttons& actions, wg::Ref<TileController> board) {
    wg::GameObject& controls =
        Group(canvas, "Controls", RectDef::Anchored({0.5f, 0}, {0, 170}, {1040, 190}));
    scenekit::CreatePillButton(
        controls, "Clear", RectDef::Anchored({0, 0.5f}, {20, 0}, {400, 170}), "button_orange",
        "Clear", OnButtons(actions, [](ButtonController& b) { b.OnClearTiles(); }), 70);
    scenekit::CreatePillButton(
        controls, "Submit", RectDef::Anchored({1, 0.5f}, {-20, 0}, {560, 170}), "button_green",
        "Submit",
        [board] {
            if (board) board->OnSubmitWord();
        },
        80);
}

// The words found so far, in the open ground under the buttons: as wide as the screen allows,
// never taller than the room left below them.
void BuildFoundWords(wg::GameObject& round, ScoreController& score) {
    wg::ui::LabelDef def =
        scenekit::Rimmed(Text({{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-80, 150}}, "", 42));
    def.wrap = true;
    wg::ui::Label& label = wg::ui::CreateLabel(round, "FoundWords", def);
    label.lineSpacing = 0.95f;
    auto& strip = label.GetGameObject().AddComponent<FoundWordsStrip>();
    strip.label = &label;
    strip.score = &score;
}

// The scrolling list of found words, in a well of its own between the results and the button
// strip: the well clips them, so that no row shows beside it (not even while the panel fades),
// and it is no wider than the panel on a wide screen.
TouchScroll& BuildEndWordList(wg::GameObject& canvas, wg::GameObject& container,
                              HUDController& hud) {
    wg::ui::ImageDef wellDef = Sprite(
        RectDef{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, (380 - 790) / 2.0f}, {1000, -(380 + 790)}},
        "panel", palette::kEndListWell);
    wg::GameObject& well = wg::ui::CreateImage(container, "ListBack", wellDef).GetGameObject();
    well.AddComponent<wg::ui::RectMask>();

    // Clear, but hit by pointers: a drag or a wheel turn between two rows scrolls too.
    wg::ui::ImageDef listDef =
        Sprite(RectDef::Anchored({0.5f, 1}, {0, -70}, {800, 100}), "", wg::Color(0, 0, 0, 0));
    listDef.raycastTarget = true;
    wg::GameObject& list = wg::ui::CreateImage(well, "EndPanel", listDef).GetGameObject();
    auto& scroll = list.AddComponent<TouchScroll>();
    scroll.canvas = canvas.GetComponent<wg::ui::CanvasScaler>();
    scroll.windowIsParent = true;
    // The arrow keys read the list as the wheel does, unless a popup (a word's meaning) is up.
    scroll.arrowKeys = true;
    scroll.keysBlocked = [] { return IsModalUp(); };
    hud.initializeScroll = [](wg::GameObject& entries) {
        if (auto* touch = entries.GetComponent<TouchScroll>()) touch->Initialize(true);
    };
    auto& grid = list.AddComponent<wg::ui::GridLayout>();
    grid.constraint = wg::ui::GridLayout::Constraint::FixedColumns;
    grid.count = 1;
    grid.cellSize = {800, 92};
    grid.spacing = {0, 14};
    // A long round lists a hundred and more rows, most of them out of the well at any time.
    grid.skipCellsOutsideClip = true;
    return scroll;
}

// On the well's bottom edge, over the button strip: a badge with a down arrow while more rows
// lie below what the well shows.
void BuildMoreBelowSign(wg::GameObject& container, TouchScroll& list) {
    wg::GameObject& sign =
        wg::ui::CreateImage(
            container, "MoreBelow",
            Sprite(RectDef::Anchored({0.5f, 0}, {0, 336}, {96, 100}), "button_round_blue"))
            .GetGameObject();
    wg::ui::ImageDef arrow = Sprite(RectDef::Centered({0, 4}, {56, 56}), "icon_arrow_right");
    arrow.preserveAspect = true;
    wg::ui::CreateImage(sign, "Arrow", arrow).GetTransform().localRotation = -90;
    sign.SetActive(false);
    auto& moreBelow = container.AddComponent<MoreBelowSign>();
    moreBelow.list = list;
    moreBelow.sign = &sign;
}

// The results: the title ribbon, the start word, the number of words found, score and coins.
void BuildEndResults(wg::GameObject& container, HUDController& hud) {
    wg::GameObject& results =
        wg::ui::CreateImage(container, "Results",
                            Sprite(RectDef::Anchored({0.5f, 1}, {0, -40}, {960, 780}), "panel",
                                   palette::kEndResults))
            .GetGameObject();
    wg::ui::CreateImage(results, "Ribbon",
                        Sprite(RectDef::Anchored({0.5f, 1}, {0, 60}, {820, 190}), "ribbon"));
    hud.endTitle = &wg::ui::CreateLabel(
        results, "Title",
        scenekit::Rimmed(Text(RectDef::Anchored({0.5f, 1}, {0, 40}, {800, 160}), "GOOD JOB!", 96)));
    hud.endStartWord = &wg::ui::CreateLabel(
        results, "StartWord", Text(RectDef::Anchored({0.5f, 1}, {0, -190}, {900, 110}), "", 88));
    hud.endWordCount = &wg::ui::CreateLabel(
        results, "WordCount",
        Text(RectDef::Anchored({0.5f, 1}, {0, -310}, {900, 100}), "", 80, palette::kHighlightGold));
    wg::ui::CreateLabel(results, "ScoreCaption",
                        Text(RectDef::Anchored({0.5f, 1}, {-200, -430}, {380, 70}), "SCORE", 50));
    hud.endScore = &wg::ui::CreateLabel(
        results, "Score",
        Text(RectDef::Anchored({0.5f, 1}, {-200, -540}, {380, 140}), "0", 120, wg::Color::White()));
    wg::GameObject& coins = Group(results, "CoinsColumn", RectDef::Stretch());
    wg::ui::CreateLabel(coins, "CoinsCaption",
                        Text(RectDef::Anchored({0.5f, 1}, {200, -430}, {380, 70}), "COINS", 50));
    // The icon, then the amount from its right edge on: three or four digits grow rightwards,
    // never back over the coin.
    wg::ui::CreateImage(coins, "CoinIcon",
                        Sprite(RectDef::Anchored({0.5f, 1}, {90, -545}, {100, 100}), "icon_coin"));
    wg::ui::LabelDef amount = Text(RectDef::Anchored({0.5f, 1}, {295, -540}, {270, 140}), "+0", 110,
                                   palette::kHighlightGold);
    amount.align = wg::TextAlign::Left;
    amount.overflow = wg::TextOverflow::Shrink;
    hud.coinsEarned = &wg::ui::CreateLabel(coins, "Coins", amount);
    hud.endCoinsColumn = &coins;
    wg::ui::LabelDef note = Text(RectDef::Anchored({0.5f, 1}, {200, -490}, {400, 200}),
                                 RoundTexts::kPracticeNote, 54, palette::kHighlightGold);
    note.wrap = true;
    note.overflow = wg::TextOverflow::Shrink;
    hud.endPracticeNote = &wg::ui::CreateLabel(results, "PracticeNote", note).GetGameObject();
    hud.endPracticeNote->SetActive(false);
    hud.endHintsUsed = &wg::ui::CreateLabel(
        results, "HintsUsed", Text(RectDef::Anchored({0.5f, 1}, {0, -684}, {800, 56}), "", 42));
}

// The strip of buttons along the bottom, faded in once the results are up. Its tray spans the
// screen's whole width, so that on a wide screen nothing of the round shows beside it; the
// buttons keep their places about the middle.
wg::GameObject& BuildEndButtons(wg::GameObject& container, const Buttons& actions) {
    wg::ui::ImageDef bottomBack =
        Sprite(RectDef{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 360}}, "", palette::kEndButtonsBack);
    bottomBack.raycastTarget = true;
    wg::GameObject& bottom = wg::ui::CreateImage(container, "Buttons", bottomBack).GetGameObject();
    bottom.AddComponent<wg::ui::CanvasGroup>().alpha = 0;
    scenekit::CreatePillButton(
        bottom, "NewGame", RectDef::Anchored({0.5f, 1}, {0, -30}, {900, 170}), "button_green",
        "New Game", OnButtons(actions, [](ButtonController& b) { b.OnNewGame(); }), 80);
    scenekit::CreatePillButton(
        bottom, "LevelSelect", RectDef{{0.5f, 0}, {0.5f, 0}, {0, 0}, {-450, 30}, {440, 140}},
        "button_blue",
        "Modes", OnButtons(actions, [](ButtonController& b) { b.OnReturnToLevelSelect(); }), 64);
    scenekit::CreatePillButton(
        bottom, "Creator", RectDef{{0.5f, 0}, {0.5f, 0}, {1, 0}, {450, 30}, {440, 140}},
        "button_purple",
        "Dress Up", OnButtons(actions, [](ButtonController& b) { b.OnLoadCreatorScene(); }), 64);
    bottom.SetActive(false);
    return bottom;
}

// The end panel over the whole board, hidden until the round ends. The list comes first so that
// the results and the buttons draw over it as it scrolls; the sign for more rows comes last.
void BuildEndPanel(wg::GameObject& canvas, HUDController& hud, const Buttons& actions) {
    wg::ui::ImageDef dim = Sprite(RectDef::Stretch(0, 0, 0, kEndDimTop), "", palette::kEndPanelDim);
    dim.raycastTarget = true;  // the board beneath takes no taps while the panel is up
    wg::GameObject& container = wg::ui::CreateImage(canvas, "EndContainer", dim).GetGameObject();
    container.AddComponent<wg::ui::CanvasGroup>().alpha = 0;
    TouchScroll& list = BuildEndWordList(canvas, container, hud);
    BuildEndResults(container, hud);
    wg::GameObject& bottom = BuildEndButtons(container, actions);
    BuildMoreBelowSign(container, list);
    container.SetActive(false);

    hud.endContainer = &container;
    hud.endNoLoginPanel = &bottom;
}

void BuildGameScene(wg::Scene&) {
    RegisterRoundTemplates();
    SceneBase base = BuildSceneBase();
    wg::GameObject& canvas = base.canvas;
    const Buttons actions = base.buttons;

    wg::GameObject& boardObject = Group(canvas, "Round", RectDef::Stretch());
    boardObject.AddComponent<wg::AudioSource>();
    auto& board = boardObject.AddComponent<TileController>();
    auto& score = boardObject.AddComponent<ScoreController>();
    wg::GameObject& boardArea = BuildBoard(boardObject, board);
    CreateCornerButton(boardArea, "Shuffle", -1, "button_round_blue", "icon_shuffle",
                       ShuffleBoard(&board));
    const wg::Ref<wg::ParticleEmitter> burst = BuildWorld(board);
    BuildHintButton(boardArea, board, score);
    BuildControls(boardObject, actions, &board);
    BuildFoundWords(boardObject, score);

    wg::GameObject& hudObject = Group(canvas, "HUD", RectDef::Stretch());
    auto& timerLow = hudObject.AddComponent<wg::AudioSource>();
    timerLow.SetClip(wg::AudioSystem::Current().LoadClip("Sounds/TIMER LOW"));
    auto& hud = hudObject.AddComponent<HUDController>();
    hud.timerLowAudioSrc = &timerLow;
    wg::GameObject& comboSound = wg::GameObject::Create("ComboSound", &hudObject);
    hud.comboAudioSource = &comboSound.AddComponent<wg::AudioSource>();
    wg::GameObject& endSound = wg::GameObject::Create("EndSound", &hudObject);
    hud.noPitchSource = &endSound.AddComponent<wg::AudioSource>();
    hud.totalCoinsLabel = []() -> wg::ui::Label* {
        UserController* bar = wg::Current<UserController>::Get();
        return bar ? bar->totalCoins.Get() : nullptr;
    };
    hud.particleSubmit = [burst] {
        if (burst) burst->Play();
    };
    BuildHudBar(hudObject, hud, actions);
    BuildEndPanel(canvas, hud, actions);
    const RoundControllers round = WireRound(board, score, hud);
    if (actions) actions->round = round;
    if (TodaysPuzzle::Playing())
        BuildPuzzleRoundParts(boardObject, round, *canvas.Find("EndContainer"));

    // No one plays under an advert; a menu or popup stands the clock only under relaxed timing.
    score.advertShowing = [] { return IsModalUp(Modal::Advert); };
    score.menuOrPopupShowing = [] { return IsModalUp(Modal::Menu | Modal::Popup | Modal::Reward); };

    auto& keyboard = boardObject.AddComponent<BoardKeyboard>();
    keyboard.board = round.board;
    keyboard.submit = [b = round.board] {
        if (b) b->OnSubmitWord();
    };
    keyboard.clear = OnButtons(actions, [](ButtonController& b) { b.OnClearTiles(); });
    keyboard.shuffle = ShuffleBoard(round.board);
    // Keys do not reach the board under anything modal.
    keyboard.blocked = [] { return IsModalUp(); };
    // Escape closes a menu or popup over the board before it clears the row.
    boardObject.AddComponent<DesktopKeys>();
}

}  // namespace

void RegisterGameScene(wg::SceneManager& scenes) {
    scenes.Register(kGameScene, BuildGameScene);
}
