#pragma once
// Building blocks shared by the scenes that show the status bar and the menus ("title",
// "levelselect", "game", "chibicreator"). A scene builder calls BuildSceneBase first and hangs
// its own content on the returned canvas, and sends its buttons through the returned
// ButtonController, so that every scene change saves the profile, closes the menus and fades
// (scenes that call SceneManager::LoadScene themselves skip all of that):
//
//   void BuildMyScene(wg::Scene&) {
//       SceneBase base = BuildSceneBase();              // background, canvas, status bar, flow
//       scenekit::CreateRoundButton(base.canvas, "Settings", ..., [b = base.buttons] {
//           if (b) b->OnMenuSettings(true);
//       });
//   }
//
// The status bar takes the top kStatusBarHeight units of the canvas, anchored to the top edge;
// keep scene content below it. Game-scene buttons map to ButtonController::OnNewGame,
// OnClearTiles, OnReturnToLevelSelect, OnLoadCreatorScene and OnMenuSettings(true).
//
// What it builds, per scene: the generated background (its own camera), the "Canvas" with the
// status bar "Canvas/StatusBar" (a UserController), a "Buttons" object with a ButtonController,
// the sound controller if none survives yet, and a "SceneController" object holding the scene
// controller, the fader and the menus canvas (MenuController, settings, store, popups). Only the
// first scene's "SceneController" object lives on; later copies hand over their status bar and
// go. Templates the flow needs ("Prefabs/CoinsPrefab", "Prefabs/PopupPrefab",
// "Prefabs/DailyRewardPrefab") are registered by RegisterFlowTemplates.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBuild.h"
#include "game/presentation/Palette.h"

class ButtonController;
class UserController;

namespace scenekit {

// The top of every scene's canvas belongs to the status bar: a margin, then the bar's row.
inline constexpr float kStatusBarMargin = 36;
inline constexpr float kStatusBarRow = 150;
inline constexpr float kStatusBarHeight = kStatusBarMargin + kStatusBarRow;  // keep content below

// Sorting orders of the canvases: the scene's, the menus', the reward popups'; the fader draws
// above all of them.
inline constexpr int kSceneCanvasOrder = 0;
inline constexpr int kMenuCanvasOrder = 100;
inline constexpr int kRewardCanvasOrder = 150;

// A label's drop shadow: the menus' soft one, or the round's deeper one.
struct TextShadow {
    wg::Color color;
    wg::Vec2 offset;
};
inline constexpr TextShadow kSoftTextShadow{palette::kSoftShadow, {0, -5}};
inline constexpr TextShadow kRoundTextShadow{palette::kRoundShadow, {0, -6}};
inline constexpr float kTextRimWidth = 5;  // canvas units

// A label in `color` with a drop shadow.
wg::ui::LabelDef Text(const wg::ui::RectDef& rect, std::string text, float fontSize,
                      wg::Color color = wg::Color::White(), TextShadow shadow = kSoftTextShadow);
// The label with the dark rim round every letter that lets light text stand out from any
// colour behind it: button faces, ribbons, the sky, the landscape.
wg::ui::LabelDef Rimmed(wg::ui::LabelDef def);
// A pill-shaped button of one of the colour sprites ("button_green", "button_blue", ...), its
// label rimmed.
wg::ui::Button& CreatePillButton(wg::GameObject& parent, std::string name,
                                 const wg::ui::RectDef& rect, std::string sprite, std::string text,
                                 std::function<void()> onClick, float fontSize = 72);
// A round button ("button_round", "button_round_blue", ...) carrying an icon sprite.
wg::ui::Button& CreateRoundButton(wg::GameObject& parent, std::string name,
                                  const wg::ui::RectDef& rect, std::string sprite, std::string icon,
                                  std::function<void()> onClick);
// A canvas fitted to the main camera's screen shape, drawn at `sortingOrder`.
wg::GameObject& CreateFittedCanvas(std::string name, int sortingOrder,
                                   wg::GameObject* parent = nullptr);
// A cream panel, nine-sliced.
wg::ui::Image& CreatePanel(wg::GameObject& parent, std::string name, const wg::ui::RectDef& rect);

// The status bar along the top of `canvas`: level star and experience bar on the left, coin
// counter on the right.
UserController& CreateStatusBar(wg::GameObject& canvas);

// A click handler that calls `handler` on the scene's button controller while it lives.
std::function<void()> OnButtons(wg::Ref<ButtonController> buttons,
                                std::function<void(ButtonController&)> handler);

void RegisterFlowTemplates();

}  // namespace scenekit

struct SceneBase {
    wg::GameObject& canvas;  // the scene's own canvas, 1080 x 1920 reference
    UserController& statusBar;
    wg::Ref<ButtonController> buttons;
};

SceneBase BuildSceneBase();
