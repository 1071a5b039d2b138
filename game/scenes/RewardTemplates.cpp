/*
 * Supplies the builders for two reward popups and registers them by prefab name. Each builder
 * fills an empty root in the same order: the popup component, its two audio sources, the shared
 * frame from CreateRewardFrame, then its own artwork and buttons inside the panel. The builders
 * only lay things out and store pointers to the parts in the popup component, which runs the popup
 * from there. Buttons call back into that component through a wg::Ref.
 */
#include "game/scenes/RewardTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyLayer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuild.h"
#include "game/characters/ChibiBuilder.h"
#include "game/menus/MenuController.h"
#include "game/progression/ItemUnlocked.h"
#include "game/progression/LevelUp.h"
#include "game/scenes/SceneKit.h"

namespace scenekit {
namespace {

using namespace wg::ui;

// Hands the parts of a new frame back to the builder, which passes on the ones its popup needs.
// These are plain references into the object tree under the root, so the struct is meant for use
// during building and owns nothing.
struct RewardFrame {
    wg::GameObject& canvas;
    Image& blackFade;
    wg::Animator& animator;
    wg::GameObject& panel;
    Label& title;
};

// The shape every reward popup shares: its own canvas over the menus, a dimming layer that
// starts clear, and a panel with a ribbon title that zooms out on close.
RewardFrame CreateRewardFrame(wg::GameObject& root, wg::Vec2 panelSize, std::string title) {
    // As a child of the root, the canvas belongs to the popup. Its order of 150 puts it over the
    // menus at 100 and the scene at 0.
    wg::GameObject& canvas = CreateFittedCanvas("Canvas", kRewardCanvasOrder, &root);
    ImageDef dim;
    dim.rect = RectDef::Stretch();
    dim.color = palette::kMenuDim.WithAlpha(0);
    Image& blackFade = CreateImage(canvas, "BlackFade", dim);

    Image& panelImage = CreatePanel(canvas, "Panel", RectDef::Centered({0, 0}, panelSize));
    wg::GameObject& panel = panelImage.GetGameObject();
    auto& animator = panel.AddComponent<wg::Animator>();
    // The panel swells to 1.08 by time 0.12 and then shrinks to nothing by 0.35. The popup
    // component finds this state through the animator, so the name has to match what it plays.
    wg::AnimationState zoomOut;
    zoomOut.name = "ZoomOut";
    zoomOut.tracks.push_back({"",
                              wg::AnimatedProperty::Scale,
                              wg::KeyInterpolation::Smooth,
                              {{0, {1, 1, 1}}, {0.12f, {1.08f, 1.08f, 1}}, {0.35f, {0, 0, 1}}}});
    animator.AddState(std::move(zoomOut));

    ImageDef ribbon;
    // The offset of 70 lifts the ribbon past the panel's top edge, so it overlaps the border.
    ribbon.rect = RectDef::Anchored({0.5f, 1}, {0, 70}, {800, 200});
    ribbon.sprite = "ribbon";
    Image& ribbonImage = CreateImage(panel, "Ribbon", ribbon);
    LabelDef titleDef = Rimmed(Text(RectDef::Centered({0, 14}, {600, 110}), std::move(title), 76));
    // A title too long for the 600 units inside the 800-wide ribbon gets smaller instead of
    // running over its ends.
    titleDef.overflow = wg::TextOverflow::Shrink;
    Label& titleLabel = CreateLabel(ribbonImage.GetGameObject(), "Title", titleDef);
    return {canvas, blackFade, animator, panel, titleLabel};
}

// Both callers create the rays before the star or the character that they shine behind.
Image& CreateRays(wg::GameObject& parent, wg::Vec2 position, float size) {
    ImageDef rays;
    rays.rect = RectDef::Centered(position, {size, size});
    rays.sprite = "rays";
    rays.color = {1.0f, 0.86f, 0.45f, 0.8f};
    rays.raycastTarget = false;
    return CreateImage(parent, "Rays", rays);
}

// Dark ink on the light panel needs no drop shadow, so the one Text adds by default is cleared.
// Wrapping and shrinking together keep longer wording inside the rect.
LabelDef Caption(const RectDef& rect, std::string text) {
    LabelDef caption = Text(rect, std::move(text), 54, palette::kPanelInk);
    caption.shadowColor = wg::Color::Clear();
    caption.wrap = true;
    caption.overflow = wg::TextOverflow::Shrink;
    return caption;
}

// The level number on a big star that pulses as it turns over, and the button that closes
// the popup and grants the level's reward.
void BuildLevelUpPrefab(wg::GameObject& root) {
    auto& popup = root.AddComponent<LevelUp>();
    // The two sources are separate, one on the root and one on a child, so a pitch set on the
    // first does not alter sounds played on the second.
    popup.pitchedSource = &root.AddComponent<wg::AudioSource>();
    wg::GameObject& plain = wg::GameObject::Create("NoPitchSource", &root);
    popup.noPitchSource = &plain.AddComponent<wg::AudioSource>();
    RewardFrame frame = CreateRewardFrame(root, {900, 980}, "Level Up!");
    popup.blackFade = &frame.blackFade;
    popup.animator = &frame.animator;

    CreateRays(frame.panel, {0, 120}, 760);
    ImageDef star;
    star.rect = RectDef::Centered({0, 130}, {440, 440});
    star.sprite = "icon_star";
    star.preserveAspect = true;
    star.raycastTarget = false;
    Image& starImage = CreateImage(frame.panel, "Star", star);
    LabelDef level = Text(RectDef::Centered({0, -6}, {300, 200}), "1", 150, palette::kPanelInk);
    level.shadowColor = {1, 1, 1, 0.6f};
    level.shadowOffset = {0, -4};
    // The label sits inside the star, so it moves and scales with it. The popup gets a pointer to
    // it and can replace the starting "1".
    popup.levelText = &CreateLabel(starImage.GetGameObject(), "Level", level);
    CreateLabel(frame.panel, "Text",
                Caption(RectDef::Anchored({0.5f, 0}, {0, 250}, {760, 130}),
                        "You reached a new level!\nCollect your reward."));
    // The button holds a checked reference, so a click that arrives after the popup is destroyed
    // does nothing.
    wg::Ref<LevelUp> self = popup;
    wg::ui::Button& collect =
        CreatePillButton(frame.panel, "Collect", RectDef::Anchored({0.5f, 0}, {0, 60}, {560, 170}),
                         "button_green", "Collect", [self] {
                             if (self) self->OnClose();
                         });
    // Only confirm is bound, because collecting is the one choice this popup offers.
    root.AddComponent<wg::ui::KeyLayer>().confirm = {&collect};
}

// The prize on the popup's own character, drawn in the canvas above the dimming layer, with a
// button that puts it on at once and one that just closes.
void BuildItemUnlockedPrefab(wg::GameObject& root) {
    auto& popup = root.AddComponent<ItemUnlocked>();
    popup.pitchedSource = &root.AddComponent<wg::AudioSource>();
    wg::GameObject& plain = wg::GameObject::Create("NoPitchSource", &root);
    popup.noPitchSource = &plain.AddComponent<wg::AudioSource>();
    RewardFrame frame = CreateRewardFrame(root, {900, 1240}, "");
    popup.blackFade = &frame.blackFade;
    popup.animator = &frame.animator;
    // Unlike the level-up popup, this one keeps the title label, so the component can change the
    // heading.
    popup.title = &frame.title;

    CreateRays(frame.panel, {0, 60}, 820);
    // The stage clips the character when the popup zooms in on a small prize (ItemUnlocked).
    wg::GameObject& stage =
        CreateRect(frame.panel, "Stage", RectDef::Centered({0, 110}, {820, 720}));
    stage.AddComponent<wg::ui::RectMask>();
    wg::GameObject& view =
        CreateRect(stage, "Character",
                   RectDef::Anchored({0.5f, 0.5f}, {0, ItemUnlocked::kFeetOnStage}, {500, 600}));
    // With the pivot at the bottom centre, kFeetOnStage places the view's lower edge relative to
    // the middle of the stage, and scaling the view grows it upwards from the feet.
    view.GetTransform().pivot = {0.5f, 0};
    popup.chibi = BuildUiChibi(view, "Chibi", ChibiRole::Preview, 112);

    CreateLabel(frame.panel, "Text",
                Caption(RectDef::Anchored({0.5f, 0}, {0, 250}, {760, 90}), "It's yours to keep!"));
    wg::Ref<ItemUnlocked> self = popup;
    // No click handler is given here. The component receives the button as btnUnlock, so the
    // action has to be attached from there.
    popup.btnUnlock =
        &CreatePillButton(frame.panel, "Use", RectDef::Anchored({0, 0}, {60, 60}, {380, 170}),
                          "button_green", "Wear It!", {});
    wg::ui::Button& later =
        CreatePillButton(frame.panel, "Close", RectDef::Anchored({1, 0}, {-60, 60}, {380, 170}),
                         "button_blue", "Later", [self] {
                             if (self) self->OnClose();
                         });
    // Two choices and no default: Tab picks one; Escape says "later".
    root.AddComponent<wg::ui::KeyLayer>().cancel = {&later};
}

}  // namespace

// Can be called again by later scenes: a name that is already registered is skipped, so the first
// registration stands. The two names are checked separately.
void RegisterRewardTemplates() {
    if (!wg::Templates::Has(MenuController::kLevelUpPrefab))
        wg::Templates::Register(MenuController::kLevelUpPrefab, BuildLevelUpPrefab);
    if (!wg::Templates::Has(ItemUnlocked::kPrefab))
        wg::Templates::Register(ItemUnlocked::kPrefab, BuildItemUnlockedPrefab);
}

}  // namespace scenekit
