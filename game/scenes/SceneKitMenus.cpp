/*
 * Builds the scene-flow object tree and the frame that full-screen menus are filled into.
 * CreateSceneFlow works from the root downwards: controllers first, then the canvas, the dimming
 * layer and the menu controller, and last the builders in kMenus, which are handed the finished
 * controllers. A builder calls back into CreateMenu for an empty, hidden shell, adds its content
 * to the shell's panel and registers the shell's group. Callbacks that may outlive their target
 * hold a Ref and test it before use.
 */
#include "game/scenes/SceneKitMenus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/menus/Narrator.h"
#include "game/menus/PopupQueue.h"
#include "game/presentation/ComfortPreferences.h"
#include "game/progression/ProfileListeners.h"
#include "game/scenes/SceneKit.h"
#include "game/startup/Fading.h"
#include "game/startup/SceneController.h"

namespace scenekit {

using namespace wg::ui;

namespace {

// The full-screen menus, in the order they are built (later ones draw over earlier ones).
constexpr MenuBuilder kMenus[] = {BuildSettingsMenu, BuildStoreMenu, BuildRecordsMenu,
                                  BuildLeaderboardMenu};

}  // namespace

LabelDef PanelText(const RectDef& rect, std::string text, float size, wg::TextAlign align) {
    LabelDef label = Text(rect, std::move(text), size, palette::kPanelInk);
    label.align = align;
    label.shadowColor = wg::Color::Clear();
    return label;
}

MenuShell CreateMenu(wg::GameObject& menus, std::string name, std::string title, wg::Vec2 panelSize,
                     std::function<void()> onClose) {
    wg::GameObject& menu = CreateRect(menus, std::move(name), RectDef::Stretch());
    auto& group = menu.AddComponent<CanvasGroup>();
    group.alpha = 0;
    // The panel has to be the first child: the store menu adds its creator button to the menu
    // object itself and counts on that being the second.
    Image& panel = CreatePanel(menu, "Panel", RectDef::Centered({0, -20}, panelSize));
    ImageDef ribbon;
    ribbon.rect = RectDef::Anchored({0.5f, 1}, {0, 70}, {720, 190});
    ribbon.sprite = "ribbon";
    Image& ribbonImage = CreateImage(panel.GetGameObject(), "Ribbon", ribbon);
    CreateLabel(ribbonImage.GetGameObject(), "Title",
                Rimmed(Text(RectDef::Centered({0, 14}, {520, 110}), std::move(title), 76)));
    CreateRoundButton(panel.GetGameObject(), "Close",
                      RectDef::Anchored({1, 1}, {40, 40}, {130, 138}), "button_round_pink",
                      "icon_close", std::move(onClose));
    // The menu now has both alpha 0 and an inactive object, so opening it means activating it and
    // raising the alpha.
    menu.SetActive(false);
    return {group, panel.GetGameObject()};
}

SceneController& CreateSceneFlow(CanvasGroup* topBar) {
    wg::GameObject& root = wg::GameObject::Create("SceneController");
    root.AddComponent<ComfortPreferences>();
    auto& fading = root.AddComponent<Fading>();
    auto& controller = root.AddComponent<SceneController>();
    root.AddComponent<Narrator>();
    controller.topBar = topBar;
    controller.fading = fading;

    wg::GameObject& canvas = CreateFittedCanvas("MenuCanvas", kMenuCanvasOrder, &root);
    wg::GameObject& menusObject = CreateRect(canvas, "Menus", RectDef::Stretch());
    auto& buttons = menusObject.AddComponent<ButtonController>();

    ImageDef dim;
    dim.rect = RectDef::Stretch();
    dim.color = palette::kMenuDim;
    // Made before the menus, so as an earlier sibling it draws beneath them and darkens only what
    // lies behind.
    Image& dimImage = CreateImage(menusObject, "BlackFade", dim);
    auto& blackFade = dimImage.GetGameObject().AddComponent<CanvasGroup>();
    blackFade.alpha = 0;
    dimImage.GetGameObject().SetActive(false);

    auto& menus = menusObject.AddComponent<MenuController>();
    menus.blackFade = blackFade;
    menus.popups = menusObject.AddComponent<PopupQueue>();
    menus.currentScene = [flow = wg::Ref<SceneController>(&controller)] {
        return flow ? flow->GetCurrentScene() : wg::SceneManager::Current().ActiveScene().Name();
    };
    ConnectProfileToScreens();
    // Runs last because builders use the controller straight away: the settings menu reads
    // sliderMaxValue for its sliders and adds its Quit Round button to menuSettingsHiddenBtns.
    for (MenuBuilder build : kMenus)
        build(menusObject, menus, &buttons);
    return controller;
}

}  // namespace scenekit
