// The leaderboard menu of Today's Puzzle: the day's number, the top rows with rank, name and
// score (the player's own on a gold pill), a row for the player's own place further down, and
// the footer with the share of players beaten.
#include "engine/ui/UiBuild.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/presentation/Palette.h"
#include "game/puzzle/LeaderboardView.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKitMenus.h"

namespace scenekit {
namespace {

using namespace wg::ui;

constexpr wg::Vec2 kPanelSize{940, 1560};
constexpr float kRowHeight = 96;
constexpr float kFirstRowY = -300;

// Panel text that shrinks to fit: players' names run long.
LabelDef FittedText(const RectDef& rect, std::string text, float size, wg::TextAlign align) {
    LabelDef label = PanelText(rect, std::move(text), size, align);
    label.overflow = wg::TextOverflow::Shrink;
    return label;
}

LeaderboardView::Row CreateRow(wg::GameObject& panel, size_t index, float y) {
    LeaderboardView::Row row;
    wg::GameObject& line = CreateRect(panel, "Row" + std::to_string(index),
                                      RectDef::Anchored({0.5f, 1}, {0, y}, {840, kRowHeight - 8}));
    ImageDef pill;
    pill.rect = RectDef::Stretch();
    pill.sprite = "pill";
    pill.color = palette::kHighlightGold;
    pill.raycastTarget = false;
    row.highlight = &CreateImage(line, "You", pill).GetGameObject();
    row.rank = &CreateLabel(line, "Rank",
                            FittedText(RectDef::Anchored({0, 0.5f}, {20, 0}, {120, kRowHeight}), "",
                                       48, wg::TextAlign::Left));
    row.name = &CreateLabel(line, "Name",
                            FittedText(RectDef::Anchored({0, 0.5f}, {150, 0}, {480, kRowHeight}),
                                       "", 48, wg::TextAlign::Left));
    row.score = &CreateLabel(line, "Score",
                             FittedText(RectDef::Anchored({1, 0.5f}, {-20, 0}, {200, kRowHeight}),
                                        "", 48, wg::TextAlign::Right));
    row.root = &line;
    line.SetActive(false);
    return row;
}

}  // namespace

void BuildLeaderboardMenu(wg::GameObject& menus, MenuController& controller,
                          wg::Ref<ButtonController> b) {
    MenuShell shell = CreateMenu(menus, LeaderboardView::kMenuName, "Leaderboard", kPanelSize,
                                 OnButtons(b, [](ButtonController& c) {
                                     c.OnMenuNamed(LeaderboardView::kMenuName, false);
                                 }));
    controller.RegisterMenu(LeaderboardView::kMenuName, shell.group);
    auto& view = shell.panel.AddComponent<LeaderboardView>();
    view.heading = &CreateLabel(shell.panel, "Heading",
                                FittedText(RectDef::Anchored({0.5f, 1}, {0, -175}, {820, 90}),
                                           "Today's Puzzle", 60, wg::TextAlign::Center));
    for (size_t i = 0; i < LeaderboardView::kRows; ++i)
        view.rows.push_back(CreateRow(shell.panel, i, kFirstRowY - kRowHeight * float(i)));
    // The player's own place, under a gap, when it is not among the top rows.
    view.rows.push_back(
        CreateRow(shell.panel, LeaderboardView::kRows,
                  kFirstRowY - kRowHeight * (float(LeaderboardView::kRows) + 0.4f)));
    LabelDef footer = FittedText(RectDef::Anchored({0.5f, 0}, {0, 70}, {820, 150}), "", 50,
                                 wg::TextAlign::Center);
    footer.wrap = true;
    view.footer = &CreateLabel(shell.panel, "Footer", footer);
}

}  // namespace scenekit
