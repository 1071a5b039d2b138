#pragma once
// The scene "title": the game's logo and the play-as-guest button, over the generated
// background. The status bar is there but hidden.
namespace wg {
class Scene;
class SceneManager;
}  // namespace wg

void BuildTitleScene(wg::Scene& scene);
void RegisterTitleScene(wg::SceneManager& scenes);
