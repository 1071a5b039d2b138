#pragma once
// The scene "chibicreator": the player's character large in the middle with its palette
// swatches and skin switch, the six clothing tabs and their scrolling pages of item buttons
// below, built one button per frame behind a spinner.
namespace wg {
class Scene;
class SceneManager;
}  // namespace wg

void BuildCreatorScene(wg::Scene& scene);
void RegisterCreatorScene(wg::SceneManager& scenes);
