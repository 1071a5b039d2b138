/*
 * Builds the dress-up scene in code: the character on its canvas, colour swatches to the right,
 * side buttons to the left, and tabs over scrolling item pages at the bottom. Two components tie
 * it together: ChibiCreator, on the character's object, receives colour, skin and removal
 * requests, while CustomizerController holds the pages, tabs and spinner. The build functions make
 * the widgets and hand them to those two by equipment or colour index. Button handlers keep a Ref
 * and test it at the tap, so they do nothing once their target is gone. The controllers must exist
 * before the widgets that are wired to them.
 */
#include "game/scenes/CreatorScene.h"
#include "engine/core/Current.h"

#include <array>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuild.h"
#include "game/characters/Chibi.h"
#include "game/characters/ChibiBuilder.h"
#include "game/characters/ChibiCreator.h"
#include "game/characters/CustomizerButton.h"
#include "game/characters/CustomizerController.h"
#include "game/characters/EquipmentPage.h"
#include "game/characters/FlashText.h"
#include "game/characters/PaletteButton.h"
#include "game/core/SceneNames.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/presentation/ScaleOnEvent.h"
#include "game/presentation/TouchScroll.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/LoadingSpinner.h"

namespace {

using namespace wg::ui;

// Shared by the item button, the page grid and the panel height below, so that changing the card's
// size here moves them together.
constexpr wg::Vec2 kCell{224, 236};
constexpr wg::Vec2 kSpacing{22, 22};
// Indexed by the same number as kEquipmentNames and the pages, so the order must follow the
// equipment types. The array's length comes from the type count: a type added without an icon
// would leave a null pointer here, which must not become the std::string that Icon takes.
constexpr std::array<const char*, kEquipmentTypeCount> kTabIcons = {
    "icon_shirt", "icon_pants", "icon_shoes", "icon_hat", "icon_glasses", "icon_scarf"};

// An item button: the card, the picture container in its middle (the press feedback scales
// the first child, the card's face), filled in by CustomizerButton.
void BuildCustomizerButton(wg::GameObject& root) {
    RectDef::Centered({0, 0}, kCell).ApplyTo(root.GetTransform());
    root.GetTransform().isRect = true;
    ImageDef card;
    card.rect = RectDef::Stretch();
    card.sprite = "item_button";
    Apply(root.AddComponent<Image>(), card);
    auto& button = root.AddComponent<Button>();
    wg::GameObject& face = CreateRect(root, "Face", RectDef::Stretch());
    wg::GameObject& container = CreateRect(face, "Container", RectDef::Centered({0, 8}, {10, 10}));
    auto& feedback = root.AddComponent<ScaleOnEvent>();
    feedback.decreaseAmount = 0.92f;
    auto& item = root.AddComponent<CustomizerButton>();
    item.container = container;
    item.btn = button;
}

void BuildCustomizerImage(wg::GameObject& root) {
    RectDef::Centered({0, 0}, {100, 100}).ApplyTo(root.GetTransform());
    root.GetTransform().isRect = true;
    auto& image = root.AddComponent<Image>();
    // Lets a tap on the picture go through to whatever lies behind it.
    image.raycastTarget = false;
}

void BuildNewText(wg::GameObject& root) {
    RectDef::Anchored({1, 1}, {-14, -10}, {150, 70}).ApplyTo(root.GetTransform());
    root.GetTransform().isRect = true;
    root.GetTransform().localRotation = -12;
    LabelDef badge = scenekit::Text(RectDef::Stretch(), "NEW!", 50);
    badge.outlineColor = {0.75f, 0.16f, 0.25f, 1};
    badge.outlineWidth = 6;
    Apply(root.AddComponent<Label>(), badge);
    root.AddComponent<FlashText>();
}

void RegisterCreatorTemplates() {
    // The button's template stands for all three, as they are registered together. When the scene
    // is built again, the earlier registrations are found and kept.
    if (wg::Templates::Has(CustomizerController::kButtonPrefab)) return;
    wg::Templates::Register(CustomizerController::kButtonPrefab, BuildCustomizerButton);
    wg::Templates::Register(CustomizerController::kImagePrefab, BuildCustomizerImage);
    wg::Templates::Register(CustomizerController::kNewTextPrefab, BuildNewText);
}

// Adds a picture that keeps its proportions and takes no pointer hits, so that the button or tab
// it is drawn on still gets the tap.
Image& Icon(wg::GameObject& parent, std::string sprite, const RectDef& rect) {
    ImageDef icon;
    icon.rect = rect;
    icon.sprite = std::move(sprite);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    return CreateImage(parent, "Icon", icon);
}

// The character, drawn by the canvas so it sits in the layout on every screen shape, with the
// creator and the scene's button handlers on its object.
ChibiCreator& CreateCharacter(wg::GameObject& canvas) {
    RectDef rect = RectDef::Centered({0, 0}, {560, 700});
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.position = {0, -200};
    // With the pivot at the bottom middle, the position places the lower edge of the box: it
    // stands 200 below the canvas centre and its top reaches 500 above it, whatever the screen's
    // shape.
    rect.pivot = {0.5f, 0};
    wg::GameObject& view = CreateRect(canvas, "Character", rect);
    wg::Ref<Chibi> chibi = BuildUiChibi(view, "Chibi", ChibiRole::Player, 138);
    // The player's character, dressed by the creator rather than from the profile directly.
    chibi->isPreviewChibi = true;
    wg::GameObject& character = chibi->GetGameObject();
    wg::Ref<ButtonController> buttons = character.AddComponent<ButtonController>();
    ChibiCreator& creator = character.AddComponent<ChibiCreator>();
    // Asking does not wait for the player. It opens the popup and returns a function to be polled,
    // which gives nullopt until a decision is made and then that decision. With no current
    // MenuController no popup opens and the Answer is returned as constructed, without a function
    // in it.
    creator.askPlayer = [](const std::string& title, const std::string& body) {
        ChibiCreator::Answer answer;
        if (MenuController* menus = wg::Current<MenuController>::Get()) {
            wg::Ref<Popup> popup = menus->OnPopupDecision(title, body);
            answer = [popup]() -> std::optional<bool> {
                if (!popup) return false;  // closed unanswered: as a no
                if (!popup->DecisionMade()) return std::nullopt;
                return popup->Decision();
            };
        }
        return answer;
    };
    creator.leave = [buttons] {
        if (buttons) buttons->OnReturnToLevelSelectNoSound();
    };
    return creator;
}

// Four swatches down the right of the character.
void CreateSwatches(wg::GameObject& canvas, ChibiCreator& creator) {
    wg::Ref<ChibiCreator> self = creator;
    for (int i = 0; i < 4; ++i) {
        // The centres step down by 175 from 500 to 325, 150 and -25, which leaves 15 between
        // swatches 160 high.
        RectDef rect = RectDef::Centered({390, 500 - i * 175.0f}, {152, 160});
        ButtonDef def;
        def.rect = rect;
        def.image.sprite = "swatch_ring";
        def.label.text.clear();
        Button& button = CreateButton(canvas, "Palette" + std::to_string(i), def);
        ImageDef swatch;
        swatch.rect = RectDef::Centered({0, 8}, {112, 112});
        swatch.sprite = "swatch";
        swatch.raycastTarget = false;
        Image& picture = CreateImage(button.GetGameObject(), "Swatch", swatch);
        // A material made for this swatch alone, so its colours can be changed without recolouring
        // the other three.
        picture.material = std::make_shared<wg::Material>(wg::Shading::CharacterPalette, "Swatch");
        picture.GetGameObject().SetAsFirstSibling();
        auto& palette = button.GetGameObject().AddComponent<PaletteButton>();
        palette.colorIndex = i;
        palette.onChoose = [self](int colorIndex) {
            if (self) self->SetNewColors(colorIndex);
        };
        // Asks for the skin name at the moment of the call, since the skin can be swapped while
        // the swatches stay; an empty name means the creator is gone.
        palette.shownSkin = [self] { return self ? self->curSkinName : std::string(); };
        wg::Ref<PaletteButton> p = palette;
        button.onClick.AddListener([p] {
            if (p) p->ActivateNewColors();
        });
        creator.paletteBtns.push_back(p);
    }
}

// Along the left: switch skin, take off the shown page's item.
void CreateSideButtons(wg::GameObject& canvas, ChibiCreator& creator, CustomizerController& pages) {
    wg::Ref<ChibiCreator> self = creator;
    wg::Ref<CustomizerController> tabs = pages;
    scenekit::CreateRoundButton(canvas, "SwapSkin", RectDef::Centered({-390, 420}, {170, 180}),
                                "button_round_purple", "icon_swap", [self] {
                                    if (self) self->SwapChibi();
                                });
    // The page is read at the tap, not when the button is built, so the item taken off belongs to
    // the page shown at that moment.
    scenekit::CreateRoundButton(canvas, "TakeOff", RectDef::Centered({-390, 200}, {150, 160}),
                                "button_round_pink", "icon_close", [self, tabs] {
                                    if (self && tabs) self->RemoveEquipment(tabs->curPage);
                                });
}

// The tab row and the page panel below it; the pages scroll sideways inside a mask.
void CreatePages(wg::GameObject& canvas, wg::GameObject& wardrobe, CustomizerController& pages) {
    // Two rows of cards and the gap between them take 2 * 236 + 22 = 494, and 70 more cover the
    // viewport's insets and the grid's top padding, giving 564. The tab row adds its 160 above
    // that.
    const float panelHeight = 2 * kCell.y + kSpacing.y + 70;
    wg::GameObject& bottom = CreateRect(
        wardrobe, "Wardrobe", RectDef::Anchored({0.5f, 0}, {0, 30}, {1040, panelHeight + 160}));
    wg::GameObject& tabs =
        CreateRect(bottom, "Tabs", RectDef::Anchored({0.5f, 1}, {0, 0}, {1020, 160}));
    wg::Ref<CustomizerController> self = pages;
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        // Slots 166 wide start 170 apart; the sixth begins at 850 and ends at 1016, just inside
        // the row's 1020. A seventh would need narrower slots.
        RectDef slotRect = RectDef::Anchored({0, 0}, {i * 170.0f, 0}, {166, 160});
        wg::GameObject& slot = CreateRect(tabs, std::string(kEquipmentNames[i]) + "Tab", slotRect);
        RectDef tabRect;
        tabRect.anchorMin = {0, 0};
        tabRect.anchorMax = {1, 0};
        tabRect.pivot = {0.5f, 0};
        // The anchors already span the slot's width, so 0 adds nothing to it; the height is 125 of
        // the slot's 160, measured from the bottom.
        tabRect.size = {0, 125};
        ButtonDef def;
        def.rect = tabRect;
        // The button's own image is clear and serves to catch taps; what the player sees are the
        // child images added below.
        def.image.sprite.clear();
        def.image.color = wg::Color::Clear();
        def.label.text.clear();
        def.interactable = false;  // until the pages are built
        def.onClick = [self, i] {
            if (self) self->ChangeEqPage(i);
        };
        Button& tab = CreateButton(slot, "Tab", def);
        ImageDef normal;
        normal.rect = RectDef::Stretch();
        normal.sprite = "tab";
        normal.raycastTarget = false;
        // Siblings are drawn in the order they are made: the highlight covers the normal tab when
        // switched on, and the icon has to come last to stay visible over both.
        Image& normalImage = CreateImage(tab.GetGameObject(), "Normal", normal);
        normal.sprite = "tab_highlight";
        Image& highlight = CreateImage(tab.GetGameObject(), "Highlight", normal);
        highlight.GetGameObject().SetActive(false);
        Icon(tab.GetGameObject(), kTabIcons[i], RectDef::Anchored({0.5f, 0}, {0, 14}, {96, 96}));
        pages.pageBtnRects[i] = &tab.GetGameObject();
        pages.pageBtnImgs[i] = &normalImage.GetGameObject();
        pages.pageBtnHighlightImgs[i] = &highlight.GetGameObject();
    }

    Image& panel = scenekit::CreatePanel(bottom, "Panel",
                                         RectDef::Anchored({0.5f, 0}, {0, 0}, {1040, panelHeight}));
    wg::GameObject& viewport =
        CreateRect(panel.GetGameObject(), "Viewport", RectDef::Stretch(26, 30, 26, 30));
    viewport.AddComponent<RectMask>();
    for (int i = 0; i < kEquipmentTypeCount; ++i) {
        // Pinned to the viewport's left edge, with the pivot there too, so a change of width
        // extends the page to the right only. It starts one card wide and takes its height from
        // the viewport.
        RectDef pageRect;
        pageRect.anchorMin = {0, 0};
        pageRect.anchorMax = {0, 1};
        pageRect.pivot = {0, 0.5f};
        pageRect.size = {kCell.x, 0};
        wg::GameObject& page = CreateRect(viewport, "Page" + std::to_string(i), pageRect);
        // A clear backing, so that a drag between the buttons scrolls the page too.
        ImageDef backing;
        backing.rect = RectDef::Stretch();
        backing.color = wg::Color::Clear();
        Apply(page.AddComponent<Image>(), backing);
        auto& grid = page.AddComponent<GridLayout>();
        grid.cellSize = kCell;
        grid.spacing = kSpacing;
        grid.paddingTop = 8;
        grid.fitContent = false;
        page.AddComponent<TouchScroll>().canvas = canvas.GetComponent<CanvasScaler>();
        pages.equipmentPages[i] = &page.AddComponent<EquipmentPage>();
        // Pages start hidden, like the tab highlights; which one to show is left to
        // CustomizerController.
        page.SetActive(false);
    }

    // Made after the viewport and outside its mask, so it is drawn over the pages.
    wg::GameObject& spinner =
        CreateRect(panel.GetGameObject(), "Spinner", RectDef::Centered({0, 0}, {400, 300}));
    auto& spin = spinner.AddComponent<LoadingSpinner>();
    spin.spinRect =
        &Icon(spinner, "icon_spinner", RectDef::Centered({0, 40}, {150, 150})).GetGameObject();
    spin.loaderTxt = &CreateLabel(spinner, "Text",
                                  scenekit::Text(RectDef::Centered({0, -90}, {400, 80}),
                                                 "Loading...", 50, palette::kPanelInk));
    pages.spinner = spinner;
}

}  // namespace

// Templates are registered before the CustomizerController whose prefab names they carry is added.
// The character comes next because the swatches and buttons take its creator, and the pages are
// filled in last.
void BuildCreatorScene(wg::Scene&) {
    RegisterCreatorTemplates();
    SceneBase base = BuildSceneBase();
    wg::GameObject& canvas = base.canvas;

    ChibiCreator& creator = CreateCharacter(canvas);
    wg::Ref<ChibiCreator> self = creator;
    // Leave (asking whether to save) and the store, under the status bar's two ends.
    scenekit::CreateRoundButton(canvas, "Done", RectDef::Anchored({0, 1}, {40, -210}, {150, 160}),
                                "button_round_green", "icon_check", [self] {
                                    if (self) self->QuitCreator();
                                });
    scenekit::CreateRoundButton(
        canvas, "Store", RectDef::Anchored({1, 1}, {-40, -210}, {150, 160}), "button_round_purple",
        "icon_store",
        scenekit::OnButtons(base.buttons, [](ButtonController& b) { b.OnMenuStore(true); }));
    CreateLabel(
        canvas, "Heading",
        scenekit::Rimmed(
            scenekit::Text(RectDef::Anchored({0.5f, 1}, {0, -250}, {640, 100}), "Dress Up", 76)));

    // Spans the whole canvas but has no image of its own. Being made before the swatches and side
    // buttons, it is drawn beneath them and over the character.
    wg::GameObject& wardrobe = wg::GameObject::Create("Customizer", &canvas);
    wardrobe.GetTransform().isRect = true;
    RectDef::Stretch().ApplyTo(wardrobe.GetTransform());
    auto& pages = wardrobe.AddComponent<CustomizerController>();
    CreateSwatches(canvas, creator);
    CreateSideButtons(canvas, creator, pages);
    CreatePages(canvas, wardrobe, pages);
}

// Only stores the builder under the scene's name; nothing is created until the scene manager runs
// it.
void RegisterCreatorScene(wg::SceneManager& scenes) {
    scenes.Register(kCreatorScene, BuildCreatorScene);
}
