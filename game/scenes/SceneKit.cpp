/*
 * Provides the shared interface pieces and assembles the base that the menu scenes stand on. The
 * small helpers fill in a definition struct and pass it to the engine's Create functions, and the
 * status bar and other scene files are composed from them. BuildSceneBase then runs the larger
 * steps in order, since later ones use earlier results: the status bar needs the canvas, and the
 * scene flow takes the CanvasGroup found on the status bar.
 */
#include "game/scenes/SceneKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/menus/AdPrefab.h"
#include "game/menus/ButtonController.h"
#include "game/presentation/Landscape.h"
#include "game/presentation/ScreenFit.h"
#include "game/presentation/SoundPrefab.h"
#include "game/progression/ProfileListeners.h"
#include "game/progression/UserController.h"
#include "game/scenes/SceneKitMenus.h"

namespace scenekit {

using namespace wg::ui;

// Only the fields named here are set. Wrapping, alignment and overflow keep the LabelDef defaults,
// so callers adjust the returned definition before they create the label.
LabelDef Text(const RectDef& rect, std::string text, float fontSize, wg::Color color,
              TextShadow shadow) {
    LabelDef def;
    def.rect = rect;
    def.text = std::move(text);
    def.fontSize = fontSize;
    def.color = color;
    def.shadowColor = shadow.color;
    def.shadowOffset = shadow.offset;
    return def;
}

// Works on its own copy, so the definition passed in stays unchanged unless the caller assigns the
// result back.
LabelDef Rimmed(LabelDef def) {
    def.outlineColor = palette::kTextRim;
    def.outlineWidth = kTextRimWidth;
    return def;
}

Button& CreatePillButton(wg::GameObject& parent, std::string name, const RectDef& rect,
                         std::string sprite, std::string text, std::function<void()> onClick,
                         float fontSize) {
    ButtonDef def;
    def.rect = rect;
    def.image.sprite = std::move(sprite);
    def.label.text = std::move(text);
    def.label.fontSize = fontSize;
    def.label = Rimmed(def.label);
    def.onClick = std::move(onClick);
    return CreateButton(parent, std::move(name), def);
}

Button& CreateRoundButton(wg::GameObject& parent, std::string name, const RectDef& rect,
                          std::string sprite, std::string icon, std::function<void()> onClick) {
    ButtonDef def;
    def.rect = rect;
    def.image.sprite = std::move(sprite);
    def.image.preserveAspect = true;
    def.label.text.clear();
    def.onClick = std::move(onClick);
    Button& button = CreateButton(parent, std::move(name), def);
    ImageDef iconDef;
    // The icon takes 56% of the button's size, so a 150-unit button gets an 84-unit icon. This
    // needs a rect with a real size: on a stretched rect, size is not the width on screen.
    iconDef.rect = RectDef::Centered({0, 6}, {rect.size.x * 0.56f, rect.size.y * 0.56f});
    iconDef.sprite = std::move(icon);
    iconDef.preserveAspect = true;
    iconDef.raycastTarget = false;
    CreateImage(button.GetGameObject(), "Icon", iconDef);
    return button;
}

Image& CreatePanel(wg::GameObject& parent, std::string name, const RectDef& rect) {
    ImageDef def;
    def.rect = rect;
    def.sprite = "panel";
    return CreateImage(parent, std::move(name), def);
}

// The closure owns the handler but only refers to the controller, so it may outlive the scene's
// buttons. The handler itself is not checked, and an empty std::function would throw when clicked.
std::function<void()> OnButtons(wg::Ref<ButtonController> buttons,
                                std::function<void(ButtonController&)> handler) {
    return [buttons, handler = std::move(handler)] {
        if (buttons) handler(*buttons);
    };
}

UserController& CreateStatusBar(wg::GameObject& canvas) {
    // Along the top edge, below the phone's status area; children keep to the corners, so the
    // bar reads the same on narrow phones and wide tablets.
    RectDef barRect;
    // The anchors span the full width, so a size of 0 across means exactly as wide as the canvas.
    // Downwards the bar covers 36 to 186 units from the top, which is where kStatusBarHeight ends.
    barRect.anchorMin = {0, 1};
    barRect.anchorMax = {1, 1};
    barRect.pivot = {0.5f, 1};
    barRect.position = {0, -kStatusBarMargin};
    barRect.size = {0, kStatusBarRow};
    wg::GameObject& bar = CreateRect(canvas, "StatusBar", barRect);
    // BuildSceneBase looks this group up on the bar and passes it to the scene flow, so it has to
    // sit on this very object.
    bar.AddComponent<CanvasGroup>();
    // A solid band up to the screen's top edge: the level and the coins read the same over any
    // sky or cloud.
    ImageDef backDef;
    // The negative inset stretches the band 36 units past the bar's top, making it 186 high
    // instead of 150.
    backDef.rect = RectDef::Stretch(0, 0, 0, -kStatusBarMargin);
    backDef.color = palette::kStatusBarBack;
    backDef.raycastTarget = false;
    CreateImage(bar, "Back", backDef);

    // Level: a star with the level number, and the experience bar beside it.
    wg::GameObject& level =
        CreateRect(bar, "Level", RectDef::Anchored({0, 0.5f}, {36, 0}, {470, 150}));
    ImageDef trackDef;
    trackDef.rect = RectDef::Anchored({0, 0.5f}, {96, -4}, {360, 64});
    trackDef.sprite = "loading_bar_bg";
    Image& track = CreateImage(level, "XPBar", trackDef);
    ImageDef fillDef;
    // Inside the 360 x 64 track these insets leave a fill of 348 x 52 at full scale.
    fillDef.rect = RectDef::Stretch(6, 6, 6, 6);
    // The fill's horizontal scale grows it from its pivot, the track's inner left edge: with a
    // left pivot a stretched rect is placed from the left, so the inset is its offset.
    fillDef.rect.pivot = {0, 0.5f};
    fillDef.rect.position = {6, 0};
    fillDef.sprite = "loading_bar_fill";
    fillDef.raycastTarget = false;
    Image& fill = CreateImage(track.GetGameObject(), "Fill", fillDef);
    ImageDef starDef;
    starDef.rect = RectDef::Anchored({0, 0.5f}, {0, 0}, {150, 150});
    starDef.sprite = "icon_star";
    starDef.preserveAspect = true;
    CreateImage(level, "Star", starDef);
    // The text runs from 15 to 135 across the star's 0 to 150, so both are centred on 75. Levels
    // with more digits shrink to stay within the star.
    LabelDef levelDef =
        Rimmed(Text(RectDef::Anchored({0, 0.5f}, {15, -10}, {120, 80}), "1", 62));
    levelDef.overflow = wg::TextOverflow::Shrink;
    Label& levelText = CreateLabel(level, "LevelText", levelDef);

    // Coins: a capsule with the coin at its left end.
    wg::GameObject& coins =
        CreateRect(bar, "Coins", RectDef::Anchored({1, 0.5f}, {-36, 0}, {400, 150}));
    ImageDef pillDef;
    // In the 400-wide group the capsule covers 60 to 400 and the coin 0 to 130, so the coin
    // overlaps its left end by 70.
    pillDef.rect = RectDef::Anchored({1, 0.5f}, {0, -4}, {340, 96});
    pillDef.sprite = "pill";
    pillDef.color = {0.16f, 0.11f, 0.27f, 0.55f};
    CreateImage(coins, "Pill", pillDef);
    ImageDef coinDef;
    coinDef.rect = RectDef::Anchored({0, 0.5f}, {0, 0}, {130, 130});
    coinDef.sprite = "icon_coin";
    coinDef.preserveAspect = true;
    CreateImage(coins, "Coin", coinDef);
    LabelDef amount = Rimmed(
        Text(RectDef::Anchored({1, 0.5f}, {-40, -6}, {230, 80}), "0", 60, palette::kCoinGold));
    // The label spans 130 to 360, starting where the coin ends. Aligned right, a growing amount
    // extends towards the coin while its last digit stays put.
    amount.align = wg::TextAlign::Right;
    Label& total = CreateLabel(coins, "Amount", amount);

    auto& user = bar.AddComponent<UserController>();
    user.totalCoins = total;
    user.xpLevelText = levelText;
    user.xpProgressBar = &fill.GetGameObject();
    // The bar starts empty. Later an x scale of 0.5 would show 174 of the 348 units; y stays at 1
    // so the height never changes.
    fill.GetTransform().localScale = {0, 1, 1};
    ConnectProfileToScreens();
    return user;
}

// Both components come with every canvas made here, so scenes and reward popups adapt to the
// screen in the same way. A popup passes its root as the parent to keep the canvas in its own
// tree.
wg::GameObject& CreateFittedCanvas(std::string name, int sortingOrder, wg::GameObject* parent) {
    CanvasDef def;
    def.sortingOrder = sortingOrder;
    wg::GameObject& canvas = CreateCanvas(std::move(name), def, parent);
    canvas.AddComponent<CanvasScalerResolver>();
    canvas.AddComponent<SelectMainCamera>();
    return canvas;
}

}  // namespace scenekit

SceneBase BuildSceneBase() {
    EnsureSoundController();
    // Registered ahead of CreateSceneFlow, which builds the flow that relies on these templates.
    scenekit::RegisterFlowTemplates();
    BuildLandscape();

    wg::GameObject& canvas = scenekit::CreateFittedCanvas("Canvas", scenekit::kSceneCanvasOrder);
    UserController& statusBar = scenekit::CreateStatusBar(canvas);
    auto& buttons = wg::GameObject::Create("Buttons").AddComponent<ButtonController>();
    scenekit::CreateSceneFlow(statusBar.GetGameObject().GetComponent<wg::ui::CanvasGroup>());
    BuildAdController();
    // The canvas and status bar are returned as plain references, valid only while this scene's
    // objects live. The buttons come back as a Ref, which click handlers can capture and test
    // later.
    return {canvas, statusBar, &buttons};
}
