#pragma once
// The first scene of the build: the start-up loader and the loading bar it drives.
namespace wg {
class Scene;
class SceneManager;
}  // namespace wg

// The loader scene's name in the build.
inline constexpr const char* LOADER_SCENE = "loader";

void BuildLoaderScene(wg::Scene& scene);
// Registers the loader scene as the next in build order; it must be the first.
void RegisterLoaderScene(wg::SceneManager& scenes);
