/*
 * Builds a demonstration screen in code: a landscape, then one canvas with a title block, a
 * scrolling two-column word list and a group of controls. BuildShowcaseScene creates the canvas
 * and hands it to three builders, which add their own children to it. The word list also gets the
 * canvas's scaler, for its scroller. The builders share no state beyond the canvas.
 */
#include "game/scenes/ShowcaseScene.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuild.h"
#include "game/presentation/AppVersion.h"
#include "game/presentation/FloatingObject.h"
#include "game/presentation/Landscape.h"
#include "game/presentation/Palette.h"
#include "game/presentation/PressHandler.h"
#include "game/presentation/ScaleOnEvent.h"
#include "game/presentation/ScreenFit.h"
#include "game/presentation/TouchScroll.h"
#include "game/presentation/WarpText.h"

namespace {

using wg::Vec2;
namespace ui = wg::ui;

// A button whose first child holds its picture and label, so that ScaleOnEvent can shrink the
// picture while the pointer is on it; the root keeps a steady hit area.
wg::GameObject& PressButton(wg::GameObject& parent, const std::string& name, const char* sprite,
                            const std::string& text, Vec2 position, Vec2 size) {
    ui::ImageDef hit;
    hit.rect = ui::RectDef::Centered(position, size);
    hit.color = wg::Color::Clear();
    ui::Image& area = ui::CreateImage(parent, name, hit);
    wg::GameObject& root = area.GetGameObject();
    root.AddComponent<ui::Button>();
    root.AddComponent<ScaleOnEvent>();
    ui::ImageDef face = ui::ButtonDef::DefaultImage();
    face.sprite = sprite;
    face.rect = ui::RectDef::Stretch();
    // Pointer hits must go to the root. If the picture took them, the area that responds would
    // change size along with it.
    face.raycastTarget = false;
    // This has to stay the root's first child: BuildButtons reaches it with Child(0) to add the
    // gear.
    ui::Image& visual = ui::CreateImage(root, "Visual", face);
    ui::LabelDef label = ui::ButtonDef::DefaultLabel();
    label.text = text;
    ui::CreateLabel(visual.GetGameObject(), "Label", label);
    return root;
}

// Title and subtitle are anchored to the middle of the top edge and the coin to the top right
// corner, so negative y offsets move them down and a taller screen leaves their distance from the
// top unchanged.
void BuildTitle(wg::GameObject& canvas) {
    ui::LabelDef title;
    title.rect = ui::RectDef::Anchored({0.5f, 1}, {0, -150}, {1000, 260});
    // The uppercase tag stays open and so covers both words; the colour tag tints the second one
    // alone.
    title.text = "<uppercase>word " + palette::ColorTag(palette::kHighlightGold) + "garden</color>";
    title.fontSize = 140;
    title.overflow = wg::TextOverflow::Shrink;
    title.shadowColor = palette::kShowcaseTitleShadow;
    title.shadowOffset = {0, -14};
    title.outlineColor = palette::kShowcaseTitleOutline;
    title.outlineWidth = 6;
    ui::Label& label = ui::CreateLabel(canvas, "Title", title);
    auto& warp = label.GetGameObject().AddComponent<WarpText>();
    warp.CurveScale = 22;

    ui::LabelDef subtitle;
    subtitle.rect = ui::RectDef::Anchored({0.5f, 1}, {0, -400}, {1000, 90});
    subtitle.text = "spell words <size=70%>from the letters</size> you are dealt";
    subtitle.fontSize = 54;
    subtitle.color = palette::kShowcaseSubtitle;
    subtitle.shadowColor = palette::kShowcaseSubtitleShadow;
    subtitle.shadowOffset = {0, -3};
    ui::CreateLabel(canvas, "Subtitle", subtitle);

    ui::ImageDef coin;
    coin.rect = ui::RectDef::Anchored({1, 1}, {-70, -60}, {110, 110});
    coin.sprite = "icon_coin";
    coin.preserveAspect = true;
    ui::Image& coinImage = ui::CreateImage(canvas, "Coin", coin);
    coinImage.GetGameObject().AddComponent<FloatingObject>().floatStrength = 12;
}

void BuildWordList(wg::GameObject& canvas, ui::CanvasScaler& scaler) {
    ui::ImageDef panelDef;
    panelDef.rect = ui::RectDef::Centered({0, -20}, {880, 760});
    panelDef.sprite = "panel";
    ui::Image& panel = ui::CreateImage(canvas, "Panel", panelDef);

    ui::ImageDef viewDef;
    viewDef.rect = ui::RectDef::Stretch(40, 40, 40, 40);
    viewDef.sprite = "panel_inset";
    ui::Image& view = ui::CreateImage(panel.GetGameObject(), "View", viewDef);
    view.GetGameObject().AddComponent<ui::RectMask>();

    // A clear picture under the rows, so that a drag anywhere on the list (gaps included)
    // reaches the scroller.
    ui::ImageDef contentDef;
    // Anchored along the whole top edge of the view, with the pivot at the top: the width follows
    // the view and added height grows downwards.
    contentDef.rect = ui::RectDef{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}};
    contentDef.color = wg::Color::Clear();
    wg::GameObject& content =
        ui::CreateImage(view.GetGameObject(), "Content", contentDef).GetGameObject();
    auto& grid = content.AddComponent<ui::GridLayout>();
    // The view is 880 - 2 * 40 = 800 wide and the columns take 12 + 380 + 16 + 380 = 788, which
    // leaves 12 on the right to match paddingLeft. The 32 words make 16 rows, 16 * 96 + 15 * 14 +
    // 2 * 16 = 1778 high in a view of 680, hence the scrolling.
    grid.constraint = ui::GridLayout::Constraint::FixedColumns;
    grid.count = 2;
    grid.cellSize = {380, 96};
    grid.spacing = {16, 14};
    grid.paddingLeft = 12;
    grid.paddingTop = 16;
    grid.paddingBottom = 16;

    static constexpr std::array kWords = {
        "garden", "danger", "ranged", "grade", "raged", "anger", "range", "dare",
        "dear",   "read",   "drag",   "gear",  "rage",  "near",  "earn",  "grand",
        "nerd",   "rend",   "red",    "den",   "end",   "and",   "ran",   "age",
        "era",    "ear",    "are",    "gnar",  "darn",  "rang",  "nag",   "rad"};
    for (size_t i = 0; i < kWords.size(); ++i) {
        ui::ImageDef rowDef;
        rowDef.sprite = "tile_slot";
        rowDef.borderScale = 0.6f;
        ui::Image& row = ui::CreateImage(content, "Word" + std::to_string(i), rowDef);
        ui::LabelDef word;
        word.rect = ui::RectDef::Stretch(30, 6, 30, 6);
        // The number shown is 40 plus 15 for each letter: "garden" has 6 letters and gets +130,
        // "red" has 3 and gets +85.
        word.text =
            std::string("<uppercase>") + kWords[i] + "</uppercase>  <size=70%><color=#e07b1c>+" +
            std::to_string(40 + 15 * static_cast<int>(std::string(kWords[i]).size())) + "</color>";
        word.fontSize = 48;
        word.color = palette::kShowcaseInk;
        word.align = wg::TextAlign::Left;
        ui::CreateLabel(row.GetGameObject(), "Label", word);
    }
    auto& scroll = content.AddComponent<TouchScroll>();
    scroll.canvas = scaler;
    // The owner fills the content, then initialises the scroller.
    scroll.Initialize(true);
}

void BuildButtons(wg::GameObject& canvas) {
    // The pair mirrors about the centre: 420 wide at -230 and 230, the buttons span -440 to -20
    // and 20 to 440, so their outer edges line up with the 880 wide panel above.
    wg::GameObject& play =
        PressButton(canvas, "Play", "button_green", "Play", {-230, -560}, {420, 160});
    wg::GameObject& store =
        PressButton(canvas, "Store", "button_orange", "Store", {230, -560}, {420, 160});
    (void)play;
    (void)store;
    wg::GameObject& settings =
        PressButton(canvas, "Settings", "button_round_blue", "", {-420, -760}, {140, 140});
    ui::ImageDef gear;
    gear.rect = ui::RectDef::Stretch(30, 30, 30, 30);
    gear.sprite = "icon_settings";
    gear.preserveAspect = true;
    gear.raycastTarget = false;
    // The gear goes inside the button's picture rather than its root, so that it shrinks along
    // with the picture.
    ui::CreateImage(settings.Child(0), "Icon", gear);

    ui::SliderDef volume;
    volume.rect = ui::RectDef::Centered({60, -760}, {640, 56});
    volume.value = 0.7f;
    ui::CreateSlider(canvas, "Volume", volume);

    ui::LabelDef version;
    version.rect = ui::RectDef::Anchored({0.5f, 0}, {0, 40}, {800, 60});
    version.fontSize = 36;
    version.color = palette::kShowcaseCream.WithAlpha(0.85f);
    ui::Label& label = ui::CreateLabel(canvas, "Version", version);
    label.GetGameObject().AddComponent<AppVersion>();
    // PressHandler depends on pointer hits, so the label has to be a raycast target.
    label.raycastTarget = true;
    label.GetGameObject().AddComponent<PressHandler>().OnPress.AddListener(
        [] { wg::Log::Info("Showcase: version pressed"); });
}

}  // namespace

// The canvas must exist before the three builders run, since they parent everything to it. The
// scene parameter is not used.
void BuildShowcaseScene(wg::Scene&) {
    BuildLandscape();
    wg::GameObject& canvas = ui::CreateCanvas("Canvas");
    auto& scaler = *canvas.GetComponent<ui::CanvasScaler>();
    canvas.AddComponent<CanvasScalerResolver>();
    canvas.AddComponent<SelectMainCamera>();
    BuildTitle(canvas);
    BuildWordList(canvas, scaler);
    BuildButtons(canvas);
}
