#include "game/scenes/SceneKitMenus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/Fading.h"
#include "game/startup/SceneController.h"

namespace scenekit {
namespace {

using namespace wg::ui;

// A full-screen menu: hidden, transparent, with a cream panel in the middle, a ribbon title and
// a close button at the panel's top right corner.
CanvasGroup& CreateMenu(wg::GameObject& menus, std::string name, std::string title,
                        wg::Vec2 panelSize, std::function<void()> onClose,
                        wg::GameObject*& panelOut) {
    wg::GameObject& menu = CreateRect(menus, std::move(name), RectDef::Stretch());
    auto& group = menu.AddComponent<CanvasGroup>();
    group.alpha = 0;
    Image& panel = CreatePanel(menu, "Panel", RectDef::Centered({0, -20}, panelSize));
    ImageDef ribbon;
    ribbon.rect = RectDef::Anchored({0.5f, 1}, {0, 70}, {720, 190});
    ribbon.sprite = "ribbon";
    Image& ribbonImage = CreateImage(panel.GetGameObject(), "Ribbon", ribbon);
    CreateLabel(ribbonImage.GetGameObject(), "Title",
                Text(RectDef::Centered({0, 14}, {520, 110}), std::move(title), 76));
    CreateRoundButton(panel.GetGameObject(), "Close",
                      RectDef::Anchored({1, 1}, {40, 40}, {130, 138}), "button_round_pink",
                      "icon_close", std::move(onClose));
    menu.SetActive(false);
    panelOut = &panel.GetGameObject();
    return group;
}

// A volume row: its name above a slider from 0 to the menu's full-volume value.
Slider& CreateVolumeRow(wg::GameObject& panel, std::string name, std::string title, float y,
                        float maxValue) {
    wg::GameObject& row =
        CreateRect(panel, std::move(name), RectDef::Anchored({0.5f, 1}, {0, y}, {720, 190}));
    LabelDef caption =
        Text(RectDef::Anchored({0, 1}, {0, 0}, {720, 80}), std::move(title), 60, kInk);
    caption.align = wg::TextAlign::Left;
    caption.shadowColor = wg::Color::Clear();
    CreateLabel(row, "Caption", caption);
    SliderDef slider;
    slider.rect = RectDef::Anchored({0.5f, 0}, {0, 20}, {680, 64});
    slider.maxValue = maxValue;
    slider.handle = "button_round_blue";
    slider.handleSize = 100;
    return CreateSlider(row, "Slider", slider);
}

}  // namespace

SceneController& CreateSceneFlow(CanvasGroup* topBar) {
    wg::GameObject& root = wg::GameObject::Create("SceneController");
    auto& fading = root.AddComponent<Fading>();
    auto& controller = root.AddComponent<SceneController>();
    controller.topBar = topBar;
    controller.fading = fading;

    wg::GameObject& canvas = CreateFittedCanvas("MenuCanvas", kMenuCanvasOrder, &root);
    wg::GameObject& menusObject = CreateRect(canvas, "Menus", RectDef::Stretch());
    auto& buttons = menusObject.AddComponent<ButtonController>();
    wg::Ref<ButtonController> b = buttons;

    ImageDef dim;
    dim.rect = RectDef::Stretch();
    dim.color = kDim;
    Image& dimImage = CreateImage(menusObject, "BlackFade", dim);
    auto& blackFade = dimImage.GetGameObject().AddComponent<CanvasGroup>();
    blackFade.alpha = 0;
    dimImage.GetGameObject().SetActive(false);

    auto& menus = menusObject.AddComponent<MenuController>();
    menus.blackFade = blackFade;

    wg::GameObject* settingsPanel = nullptr;
    menus.menuSettings = &CreateMenu(
        menusObject, "Settings", "Settings", {900, 1020},
        OnButtons(b, [](ButtonController& c) { c.OnMenuSettings(false); }), settingsPanel);
    menus.volumeSoundSlider =
        &CreateVolumeRow(*settingsPanel, "Sound", "Sound", -170, menus.sliderMaxValue);
    menus.volumeMusicSlider =
        &CreateVolumeRow(*settingsPanel, "Music", "Music", -390, menus.sliderMaxValue);
    // Only inside a round: leave it for the level select.
    Button& quit = CreatePillButton(
        *settingsPanel, "QuitRound", RectDef::Anchored({0.5f, 0}, {0, 250}, {600, 170}),
        "button_orange", "Quit Round", OnButtons(b, [](ButtonController& c) { c.OnQuitGame(); }));
    menus.menuSettingsHiddenBtns.push_back(&quit.GetGameObject());
    CreatePillButton(*settingsPanel, "Done", RectDef::Anchored({0.5f, 0}, {0, 70}, {600, 170}),
                     "button_green", "Done",
                     OnButtons(b, [](ButtonController& c) { c.OnMenuSettings(false); }));

    wg::GameObject* storePanel = nullptr;
    menus.menuStore =
        &CreateMenu(menusObject, "Store", "Store", {900, 1100},
                    OnButtons(b, [](ButtonController& c) { c.OnMenuStore(false); }), storePanel);
    CreatePillButton(*storePanel, "MysteryBox", RectDef::Anchored({0.5f, 1}, {0, -200}, {680, 200}),
                     "button_purple", "Mystery Box",
                     OnButtons(b, [](ButtonController& c) { c.OnBuyMysteryBox(); }));
    CreatePillButton(*storePanel, "MysterySkin",
                     RectDef::Anchored({0.5f, 1}, {0, -440}, {680, 200}), "button_blue",
                     "Mystery Skin",
                     OnButtons(b, [](ButtonController& c) { c.OnBuyMysterySkin(); }));
    return controller;
}

}  // namespace scenekit
