/*
 * Attaches Today's Puzzle to objects the scene builders have already made. One function gives a
 * running round its fixed word, a component linking board, score and HUD, and a result line on the
 * end panel. The other builds the menu button and hands its component callbacks, so that component
 * needs no direct knowledge of the scene's controllers. Handlers hold wg::Ref values and test them
 * at the moment of the click.
 */
#include "game/scenes/PuzzleSceneParts.h"

#include <memory>

#include "engine/core/Current.h"
#include "engine/ui/UiBuild.h"
#include "game/core/Modes.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/presentation/Palette.h"
#include "game/puzzle/PuzzleButton.h"
#include "game/puzzle/PuzzleResultView.h"
#include "game/puzzle/PuzzleRound.h"
#include "game/puzzle/TodaysPuzzle.h"
#include "game/round/TileController.h"
#include "game/scenes/SceneKit.h"

using wg::ui::RectDef;

void BuildPuzzleRoundParts(wg::GameObject& roundObject, const RoundControllers& round,
                           wg::GameObject& endContainer) {
    // Puzzle() is read only once the status is Ready, and the board is dereferenced just below. If
    // either condition fails, the round and its end panel stay exactly as they were.
    if (TodaysPuzzle::State() != TodaysPuzzle::Status::Ready || !round.board) return;
    const auto& puzzle = TodaysPuzzle::Puzzle();
    round.board->fixedDeal = FixedDeal{puzzle.word, puzzle.wordsPossible};
    auto& link = roundObject.AddComponent<PuzzleRound>();
    link.board = round.board;
    link.score = round.score;
    link.hud = round.hud;

    // Above the strip of buttons and the sign for more rows, over the foot of the word list.
    wg::ui::ImageDef backing;
    backing.rect = RectDef::Anchored({0.5f, 0}, {0, 440}, {980, 100});
    backing.sprite = "panel";
    backing.color = palette::kEndResults;
    backing.raycastTarget = false;  // the list beneath still scrolls
    wg::GameObject& line =
        wg::ui::CreateImage(endContainer, "PuzzleStanding", backing).GetGameObject();
    auto& view = line.AddComponent<PuzzleResultView>();
    view.board = round.board;
    // The insets leave the text 920 x 84 of the 980 x 100 backing.
    view.standing =
        &wg::ui::CreateLabel(line, "Text", scenekit::Text(RectDef::Stretch(30, 8, 30, 8), "", 44));

    // The rank line is already in place here, so a panel without the strip or its "Creator" button
    // still shows it and only goes without Share.
    wg::GameObject* strip = endContainer.Find("Buttons");
    wg::GameObject* creator = strip ? strip->Find("Creator") : nullptr;
    if (!strip || !creator) return;
    creator->SetActive(false);
    wg::Ref<PuzzleResultView> share = &view;
    view.shareButton = &scenekit::CreatePillButton(
                            *strip, "Share", RectDef::Anchored({1, 0}, {-90, 30}, {440, 140}),
                            "button_purple", "Share",
                            [share] {
                                if (share) share->OnShare();
                            },
                            64)
                            .GetGameObject();
}

void BuildPuzzleButton(wg::GameObject& canvas, wg::Ref<ButtonController> buttons) {
    // The button's handler is made before the component it calls.
    auto target = std::make_shared<wg::Ref<PuzzleButton>>();
    wg::ui::ButtonDef def;
    def.rect = RectDef::Anchored({0.5f, 0}, {0, 330}, {990, 140});
    def.image.sprite = "button_purple";
    def.label.text = "Today's Puzzle";
    def.label.fontSize = 62;
    def.label.rect = RectDef::Stretch(130, 12, 130, 8);
    // The lambda copies the shared pointer, not the Ref inside it, so filling the slot after the
    // component exists also reaches this handler. Until then a click does nothing.
    def.onClick = [target] {
        if (*target) (*target)->OnClick();
    };
    wg::GameObject& object = wg::ui::CreateButton(canvas, "TodaysPuzzle", def).GetGameObject();
    auto& puzzle = object.AddComponent<PuzzleButton>();
    *target = &puzzle;
    if (wg::GameObject* label = object.Find("Label"))
        puzzle.title = label->GetComponent<wg::ui::Label>();
    wg::ui::ImageDef icon;
    icon.rect = RectDef::Anchored({0, 0.5f}, {70, 6}, {100, 100});
    icon.sprite = "icon_star";
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    wg::ui::CreateImage(object, "Icon", icon);
    // The definition is reused for the tick, which keeps the icon's aspect and raycast settings.
    icon.rect = RectDef::Anchored({1, 0.5f}, {-70, 6}, {90, 90});
    icon.sprite = "icon_check";
    puzzle.tick = &wg::ui::CreateImage(object, "Tick", icon).GetGameObject();
    puzzle.tick->SetActive(false);
    // OnStartGame takes the mode's name, hence the lookup from the enum value.
    puzzle.startRound = [buttons](StaticData::GAMETYPE mode) {
        if (buttons) buttons->OnStartGame(FindMode(mode)->name);
    };
    // The menu controller is looked up at each call rather than captured. With none present the
    // result is null, which the caller has to handle.
    puzzle.ask = [](std::string_view title, std::string_view body) -> Popup* {
        MenuController* menus = wg::Current<MenuController>::Get();
        return menus ? menus->OnPopupDecision(title, body) : nullptr;
    };
}
