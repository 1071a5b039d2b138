#pragma once
// The scene-flow object every scene with menus carries: "SceneController" with the scene
// controller and the fader, and under it "MenuCanvas/Menus" with the menu controller, the dimming
// layer, the settings menu and the store menu. Popups are created under "Menus".
namespace wg::ui {
class CanvasGroup;
}
class SceneController;

namespace scenekit {

SceneController& CreateSceneFlow(wg::ui::CanvasGroup* topBar);

}  // namespace scenekit
