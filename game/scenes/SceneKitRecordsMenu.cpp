// The records menu: the days-played streak, then for one mode at a time (arrows step through
// them) its figures and a chart of its last scores.
#include "engine/ui/UiBuild.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/progression/Records.h"
#include "game/progression/RecordsView.h"
#include "game/progression/ScoreChart.h"
#include "game/puzzle/PuzzleStreakLabel.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKitMenus.h"

namespace scenekit {
namespace {

using namespace wg::ui;

constexpr wg::Vec2 kPanelSize{940, 1560};
constexpr float kRowHeight = 92;
// Rows step down from here by kRowHeight: row 0 at -460, row 1 at -552, row 5 at -920. The chart
// is anchored to the bottom of the 1560-high panel and its well is 420 tall, so another row or a
// taller one eats into the gap between the two.
constexpr float kFirstRowY = -460;
constexpr wg::Vec2 kChartSize{800, 300};

// The index ties a name to view.values[row], so the order here must match the order in which
// RecordsView fills its values. More names than kRowCount do not compile, but too few do: the
// entries left over are null pointers, which CreateFigureRows would then turn into strings.
const char* const kRowNames[RecordsView::kRowCount] = {
    "Games played", "Best score", "Best word", "Longest word", "Words per round", "Words found"};

void CreateFigureRows(wg::GameObject& panel, RecordsView& view) {
    for (int row = 0; row < RecordsView::kRowCount; ++row) {
        float y = kFirstRowY - kRowHeight * float(row);
        wg::GameObject& line = CreateRect(panel, kRowNames[row],
                                          RectDef::Anchored({0.5f, 1}, {0, y}, {800, kRowHeight}));
        CreateLabel(line, "Name",
                    PanelText(RectDef::Anchored({0, 0.5f}, {0, 0}, {440, kRowHeight}),
                              kRowNames[row], 50, wg::TextAlign::Left));
        // The dash stands until the view writes a figure. The view keeps a plain pointer to a
        // label under its own panel, so the rows must not be destroyed while the view lives on.
        view.values[row] =
            &CreateLabel(line, "Value",
                         PanelText(RectDef::Anchored({1, 0.5f}, {0, 0}, {420, kRowHeight}), "-", 54,
                                   wg::TextAlign::Right));
    }
}

ScoreChart& CreateChart(wg::GameObject& panel) {
    ImageDef well;
    // The well is 860 by 420: 30 spare on either side of the 800-wide run of bars, and height left
    // over for the captions above them.
    well.rect = RectDef::Anchored({0.5f, 0}, {0, 90}, {kChartSize.x + 60, kChartSize.y + 120});
    well.sprite = "panel_inset";
    well.raycastTarget = false;
    Image& wellImage = CreateImage(panel, "Chart", well);
    wg::GameObject& chartObject = wellImage.GetGameObject();
    auto& chart = chartObject.AddComponent<ScoreChart>();
    // A bar of this height, 280, standing at y 30 reaches 310 of the well's 420 and leaves the top
    // 110 to the caption and the highest score.
    chart.fullHeight = kChartSize.y - 20;
    CreateLabel(chartObject, "Caption",
                PanelText(RectDef::Anchored({0, 1}, {30, -12}, {400, 70}), "Last 30 scores", 44,
                          wg::TextAlign::Left));
    chart.highest = &CreateLabel(
        chartObject, "Highest",
        PanelText(RectDef::Anchored({1, 1}, {-30, -12}, {400, 70}), "", 40, wg::TextAlign::Right));
    chart.emptyNote = &CreateLabel(chartObject, "Empty",
                                   PanelText(RectDef::Centered({0, -20}, {700, 80}),
                                             "No rounds played yet", 46, wg::TextAlign::Center));
    // The chart's width is shared equally among the scores and a bar sits in the middle of its
    // share. With 30 scores the step is about 26.7, bars are 18.7 wide, the first is centred at
    // 43.3 and the last at 816.7, the same distance from both edges of the well. The caption's
    // "30" is plain text and does not follow RECENT_SCORES.
    const float step = kChartSize.x / float(ModeRecord::RECENT_SCORES);
    for (std::size_t i = 0; i < ModeRecord::RECENT_SCORES; ++i) {
        ImageDef bar;
        bar.rect.anchorMin = bar.rect.anchorMax = {0, 0};
        // With the pivot at the bottom centre, a change of height grows the bar upwards and leaves
        // its foot on the baseline.
        bar.rect.pivot = {0.5f, 0};
        bar.rect.position = {30 + step * (float(i) + 0.5f), 30};
        bar.rect.size = {step * 0.7f, chart.lowestHeight};
        bar.sprite = "white";
        bar.color = palette::kCoinOnCream;
        bar.raycastTarget = false;
        Image& image = CreateImage(chartObject, "Bar" + std::to_string(i), bar);
        // Bars start hidden, so a chart without scores shows none. They are pushed left to right,
        // which makes bars[0] the leftmost.
        image.GetGameObject().SetActive(false);
        chart.bars.push_back(&image);
    }
    return chart;
}

}  // namespace

void BuildRecordsMenu(wg::GameObject& menus, MenuController& controller,
                      wg::Ref<ButtonController> b) {
    MenuShell shell = CreateMenu(menus, MenuController::kRecordsMenu, "Records", kPanelSize,
                                 OnButtons(b, [](ButtonController& c) { c.OnMenuRecords(false); }));
    controller.RegisterMenu(MenuController::kRecordsMenu, shell.group);
    // CreateMenu has already made the menu inactive, so the view's labels, rows and chart can be
    // filled in one after another below before the menu is first opened.
    auto& view = shell.panel.AddComponent<RecordsView>();
    view.streak = &CreateLabel(shell.panel, "Streak",
                               PanelText(RectDef::Anchored({0.5f, 1}, {0, -175}, {820, 80}), "", 46,
                                         wg::TextAlign::Center));
    auto& puzzleStreak = shell.panel.AddComponent<PuzzleStreakLabel>();
    puzzleStreak.label = &CreateLabel(shell.panel, "PuzzleStreak",
                                      PanelText(RectDef::Anchored({0.5f, 1}, {0, -232}, {820, 50}),
                                                "", 38, wg::TextAlign::Center));

    wg::GameObject& switcher =
        CreateRect(shell.panel, "Mode", RectDef::Anchored({0.5f, 1}, {0, -300}, {820, 150}));
    wg::Ref<RecordsView> viewRef = &view;
    // Makes the click handler for either arrow: step(-1) goes back a mode and step(+1) forward.
    // The delta and the Ref are captured by value because the handlers run long after this
    // function has returned.
    auto step = [viewRef](int delta) {
        return [viewRef, delta] {
            if (viewRef) viewRef->Step(delta);
        };
    };
    CreateRoundButton(switcher, "Previous", RectDef::Anchored({0, 0.5f}, {0, 0}, {130, 138}),
                      "button_round_blue", "icon_arrow_left", step(-1));
    CreateRoundButton(switcher, "Next", RectDef::Anchored({1, 0.5f}, {0, 0}, {130, 138}),
                      "button_round_blue", "icon_arrow_right", step(+1));
    view.modeTitle = &CreateLabel(
        switcher, "Title",
        PanelText(RectDef::Centered({0, 0}, {520, 110}), "", 70, wg::TextAlign::Center));

    CreateFigureRows(shell.panel, view);
    view.chart = &CreateChart(shell.panel);
}

}  // namespace scenekit
