#pragma once
// The scene "levelselect": the status bar, the mode carousel with its start button, the Daily
// Word button, and the settings and store buttons, over the generated background.
namespace wg {
class Scene;
class SceneManager;
}  // namespace wg

void BuildLevelSelectScene(wg::Scene& scene);
void RegisterLevelSelectScene(wg::SceneManager& scenes);
