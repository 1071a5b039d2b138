// The templates of the scene flow: the status bar's flying coin amount, the generic popup and
// the daily-reward popup.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeyLayer.h"
#include "engine/ui/UiBuild.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/progression/DailyReward.h"
#include "game/progression/UserController.h"
#include "game/scenes/RewardTemplates.h"
#include "game/scenes/SceneKit.h"

namespace scenekit {
namespace {

using namespace wg::ui;

// Under the coin counter at the top right; it rises from here, then flies into the counter.
void BuildCoinsPrefab(wg::GameObject& root) {
    // The root is passed in rather than made by CreateRect, so its rectangle and the isRect mark
    // are set by hand here.
    RectDef::Anchored({1, 1}, {-150, -330}, {360, 110}).ApplyTo(root.GetTransform());
    root.GetTransform().isRect = true;
    LabelDef def = Text(RectDef::Stretch(), "+0", 84, palette::kCoinGold);
    def.shadowColor = {0.35f, 0.16f, 0.05f, 0.6f};
    Apply(root.AddComponent<Label>(), def);
}

// Wraps a Popup call as a click handler that does nothing once the popup is gone. The action is a
// plain function pointer, so only lambdas without captures fit; the popup reaches them as the
// argument.
std::function<void()> OnPopup(wg::Ref<Popup> popup, void (*action)(Popup&)) {
    return [popup, action] {
        if (popup) action(*popup);
    };
}

// Full screen: a dim backdrop that keeps taps from the screen below, a panel with a ribbon
// title, the message, a yes / no pair (or a notice's OK) and a close button.
void BuildPopupPrefab(wg::GameObject& root) {
    RectDef::Stretch().ApplyTo(root.GetTransform());
    root.GetTransform().isRect = true;
    auto& group = root.AddComponent<CanvasGroup>();
    // The popup starts fully transparent but active, unlike the menus from CreateMenu; the group
    // is handed to Popup so that it can be faded in.
    group.alpha = 0;
    auto& popup = root.AddComponent<Popup>();
    popup.cg = group;
    wg::Ref<Popup> self = popup;

    ImageDef dim;
    dim.rect = RectDef::Stretch();
    dim.color = palette::kMenuDim.WithAlpha(0.5f);
    CreateImage(root, "Backdrop", dim);
    Image& panel = CreatePanel(root, "Panel", RectDef::Centered({0, 0}, {900, 760}));
    wg::GameObject& p = panel.GetGameObject();
    ImageDef ribbon;
    ribbon.rect = RectDef::Anchored({0.5f, 1}, {0, 70}, {760, 190});
    ribbon.sprite = "ribbon";
    Image& ribbonImage = CreateImage(p, "Ribbon", ribbon);
    LabelDef titleDef = Rimmed(Text(RectDef::Centered({0, 14}, {560, 110}), "", 72));
    // The title is set later and its length is unknown here, so it shrinks to stay on the ribbon
    // instead of spilling over its ends.
    titleDef.overflow = wg::TextOverflow::Shrink;
    popup.title = &CreateLabel(ribbonImage.GetGameObject(), "Title", titleDef);
    // The insets keep the message clear of its neighbours: 250 at the bottom for the buttons,
    // which take 70 + 170 = 240, and 150 at the top for the part of the ribbon that hangs into the
    // panel, 190 - 70 = 120.
    LabelDef body = Text(RectDef::Stretch(70, 250, 70, 150), "", 52, palette::kPanelInk);
    body.wrap = true;
    body.overflow = wg::TextOverflow::Shrink;
    body.shadowColor = wg::Color::Clear();
    popup.text = &CreateLabel(p, "Text", body);

    // Yes and No share one container so that the pair can be hidden in one go. Two buttons of 370
    // in a width of 780 leave a gap of 40.
    wg::GameObject& buttons =
        CreateRect(p, "Buttons", RectDef::Anchored({0.5f, 0}, {0, 70}, {780, 170}));
    CreatePillButton(buttons, "Yes", RectDef::Anchored({0, 0.5f}, {0, 0}, {370, 170}),
                     "button_green", "Yes", OnPopup(self, [](Popup& x) { x.OnDecision(true); }));
    wg::ui::Button& no =
        CreatePillButton(buttons, "No", RectDef::Anchored({1, 0.5f}, {0, 0}, {370, 170}),
                         "button_pink", "No", OnPopup(self, [](Popup& x) { x.OnDecision(false); }));
    popup.btnContainer = buttons;
    wg::ui::Button& ok =
        CreatePillButton(p, "OK", RectDef::Anchored({0.5f, 0}, {0, 70}, {370, 170}), "button_green",
                         "OK", OnPopup(self, [](Popup& x) { x.ClosePopup(); }));
    popup.btnOk = ok.GetGameObject();
    // OK overlaps the Yes / No row, so only one of the two should show at a time. As built, the
    // popup is a question; a notice has to swap them.
    popup.btnOk->SetActive(false);
    // The card may change height without a new layout: the ribbon and Close hang from its top
    // edge, the buttons stand on its bottom edge and the message stretches between them. The 760
    // it is built with lies inside the range set below.
    popup.card = p;
    // A short notice gets a compact card, a long meaning a tall one with its words at full size.
    popup.minCardHeight = 600;
    popup.maxCardHeight = 1500;
    wg::ui::Button& close = CreateRoundButton(
        p, "Close", RectDef::Anchored({1, 1}, {40, 40}, {130, 138}), "button_round_pink",
        "icon_close", OnPopup(self, [](Popup& x) { x.ClosePopup(); }));
    // Escape answers a question "no" and closes a notice; Enter presses a notice's OK.
    auto& keys = root.AddComponent<wg::ui::KeyLayer>();
    // No sits in the button container and goes away with it on a notice, which leaves Close to
    // take the key. Yes is deliberately absent from confirm, so Enter cannot agree to a question
    // through this layer.
    keys.cancel = {&no, &close};
    keys.confirm = {&ok};
}

// One day of the reward row: "Day N" above a dot that fills and ticks, the amount below.
wg::GameObject& BuildDay(wg::GameObject& row, int day) {
    // Day is zero-based and day 2 is the middle of the row: day 0 lands at -336, day 2 at 0, day 4
    // at 336. A slot is 160 wide, leaving 8 between neighbours, and the outer edges at 416 fit the
    // row's half width of 430. A different number of days needs a new middle and spacing.
    const float x = (day - 2) * 168.0f;
    wg::GameObject& object =
        CreateRect(row, "Day" + std::to_string(day + 1), RectDef::Centered({x, 0}, {160, 300}));
    LabelDef name = Text(RectDef::Anchored({0.5f, 1}, {0, 0}, {160, 60}),
                         "Day " + std::to_string(day + 1), 40, palette::kPanelInk);
    name.shadowColor = wg::Color::Clear();
    CreateLabel(object, "Name", name);
    ImageDef base;
    base.rect = RectDef::Centered({0, 10}, {136, 136});
    base.sprite = "panel_inset";
    Image& dot = CreateImage(object, "Dot_Base", base);
    ImageDef fill;
    fill.rect = RectDef::Centered({0, 4}, {124, 132});
    fill.sprite = "button_round_green";
    fill.preserveAspect = true;
    Image& fillImage = CreateImage(dot.GetGameObject(), "Fill", fill);
    ImageDef tick;
    tick.rect = RectDef::Centered({0, 4}, {84, 84});
    tick.sprite = "icon_check";
    tick.preserveAspect = true;
    CreateImage(fillImage.GetGameObject(), "Tick", tick);
    // The tick is a child of the fill, so activating this one object shows both and marks the day
    // as reached.
    fillImage.GetGameObject().SetActive(false);
    wg::GameObject& reward =
        CreateRect(object, "Reward", RectDef::Anchored({0.5f, 0}, {0, 0}, {160, 70}));
    CreateLabel(reward, "Amount", Text(RectDef::Stretch(), "+0", 46, palette::kCoinOnCream));
    // Only the day object is returned and no pointer to the fill or the amount is kept, so code
    // that updates a day has to find them through the hierarchy. Renaming or nesting these
    // children differently can break that lookup.
    return object;
}

// Its own canvas above the menus: a darkening backdrop, the panel that zooms out on close, the
// five days, the total and the collect button.
void BuildDailyRewardPrefab(wg::GameObject& root) {
    wg::GameObject& canvas = CreateFittedCanvas("Canvas", kRewardCanvasOrder, &root);
    auto& reward = root.AddComponent<DailyReward>();

    ImageDef dim;
    dim.rect = RectDef::Stretch();
    // Starts invisible through the colour's own alpha. The image itself is handed to DailyReward,
    // since this layer has no CanvasGroup to fade.
    dim.color = palette::kMenuDim.WithAlpha(0);
    reward.blackFade = &CreateImage(canvas, "BlackFade", dim);

    Image& panel = CreatePanel(canvas, "Panel", RectDef::Centered({0, 0}, {960, 900}));
    wg::GameObject& p = panel.GetGameObject();
    // The animator sits on the panel rather than the canvas, so the zoom shrinks the card and its
    // contents while the backdrop keeps covering the screen.
    auto& animator = p.AddComponent<wg::Animator>();
    wg::AnimationState zoomOut;
    zoomOut.name = "ZoomOut";
    // The panel swells from 1 to 1.08 at 0.12 seconds, then shrinks to nothing at 0.35. Depth
    // stays at 1, as only width and height need to vanish.
    zoomOut.tracks.push_back({"",
                              wg::AnimatedProperty::Scale,
                              wg::KeyInterpolation::Smooth,
                              {{0, {1, 1, 1}}, {0.12f, {1.08f, 1.08f, 1}}, {0.35f, {0, 0, 1}}}});
    animator.AddState(std::move(zoomOut));
    reward.animator = animator;

    ImageDef ribbon;
    ribbon.rect = RectDef::Anchored({0.5f, 1}, {0, 70}, {800, 200});
    ribbon.sprite = "ribbon";
    Image& ribbonImage = CreateImage(p, "Ribbon", ribbon);
    CreateLabel(ribbonImage.GetGameObject(), "Title",
                Rimmed(Text(RectDef::Centered({0, 14}, {600, 110}), "Daily Reward!", 72)));

    wg::GameObject& days = CreateRect(p, "Days", RectDef::Centered({0, 110}, {860, 300}));
    for (int day = 0; day < DailyReward::kDays; ++day)
        reward.dayGOs.push_back(&BuildDay(days, day));

    ImageDef coin;
    // Coin and total are placed as one centred group: the coin's left edge is at -170 - 60 = -230
    // and the total's right edge at 60 + 170 = 230.
    coin.rect = RectDef::Centered({-170, -110}, {120, 120});
    coin.sprite = "icon_coin";
    coin.preserveAspect = true;
    CreateImage(p, "Coin", coin);
    LabelDef total =
        Text(RectDef::Centered({60, -116}, {340, 120}), "+0", 96, palette::kCoinOnCream);
    total.shadowColor = {0.35f, 0.16f, 0.05f, 0.6f};
    reward.totCoinsText = &CreateLabel(p, "Total", total);

    // The handler is stored on a button inside the popup it closes, so it holds a Ref and not a
    // reference to the component.
    wg::Ref<DailyReward> self = reward;
    wg::ui::Button& collect =
        CreatePillButton(p, "Collect", RectDef::Anchored({0.5f, 0}, {0, 50}, {560, 170}),
                         "button_green", "Collect", [self] {
                             if (self) self->OnClose();
                         });
    // Enter does the same as pressing Collect. No cancel button is given, so this layer offers
    // Escape nothing to press.
    root.AddComponent<wg::ui::KeyLayer>().confirm = {&collect};
}

}  // namespace

// Stores the builder functions under their names; nothing is built until a template is
// instantiated. The Has checks let this be called again, for instance by a later scene, and leave
// a name that is already registered with its first builder. RegisterRewardTemplates is outside
// those checks and runs on every call.
void RegisterFlowTemplates() {
    if (!wg::Templates::Has(UserController::kCoinsPrefab))
        wg::Templates::Register(UserController::kCoinsPrefab, BuildCoinsPrefab);
    if (!wg::Templates::Has(MenuController::kPopupPrefab))
        wg::Templates::Register(MenuController::kPopupPrefab, BuildPopupPrefab);
    if (!wg::Templates::Has(MenuController::kDailyRewardPrefab))
        wg::Templates::Register(MenuController::kDailyRewardPrefab, BuildDailyRewardPrefab);
    RegisterRewardTemplates();
}

}  // namespace scenekit
