#pragma once
// The first scene of the build: the start-up loader and the loading bar it drives. It is
// registered as kLoaderScene.
#include "game/core/SceneNames.h"

namespace wg {
class Scene;
class SceneManager;
}  // namespace wg

void BuildLoaderScene(wg::Scene& scene);
// Registers the loader scene as the next in build order; it must be the first.
void RegisterLoaderScene(wg::SceneManager& scenes);
