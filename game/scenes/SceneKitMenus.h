#pragma once
// The scene-flow object every scene with menus carries: "SceneController" with the scene
// controller and the fader, and under it "MenuCanvas/Menus" with the menu controller, the dimming
// layer and the full-screen menus. Popups are created under "Menus".
//
// Each menu is built by its own file (SceneKitSettingsMenu.cpp, SceneKitStoreMenu.cpp) on the
// shell CreateMenu makes, and registered there with the menu controller under its name; a new
// menu is one more such file and one more entry in the list CreateSceneFlow walks.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBuild.h"

namespace wg::ui {
class CanvasGroup;
}
class ButtonController;
class MenuController;
class SceneController;

namespace scenekit {

SceneController& CreateSceneFlow(wg::ui::CanvasGroup* topBar);

// A full-screen menu under `menus`: hidden, transparent, with a cream panel of `panelSize` in the
// middle, a ribbon title and a close button at the panel's top right corner. Content goes on
// `panel`.
struct MenuShell {
    wg::ui::CanvasGroup& group;
    wg::GameObject& panel;
};
MenuShell CreateMenu(wg::GameObject& menus, std::string name, std::string title, wg::Vec2 panelSize,
                     std::function<void()> onClose);

// Dark text on a menu's cream panel, without the drop shadow of text over the sky.
wg::ui::LabelDef PanelText(const wg::ui::RectDef& rect, std::string text, float size,
                           wg::TextAlign align);

// What builds one menu under `menus` and registers it with `controller`; its buttons go through
// `buttons`.
using MenuBuilder = void (*)(wg::GameObject& menus, MenuController& controller,
                             wg::Ref<ButtonController> buttons);
void BuildSettingsMenu(wg::GameObject& menus, MenuController& controller,
                       wg::Ref<ButtonController> buttons);
void BuildStoreMenu(wg::GameObject& menus, MenuController& controller,
                    wg::Ref<ButtonController> buttons);
void BuildRecordsMenu(wg::GameObject& menus, MenuController& controller,
                      wg::Ref<ButtonController> buttons);
void BuildLeaderboardMenu(wg::GameObject& menus, MenuController& controller,
                          wg::Ref<ButtonController> buttons);

}  // namespace scenekit
