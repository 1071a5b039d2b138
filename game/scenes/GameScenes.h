#pragma once
// Registers the game's scenes, in build order, and its templates with the engine.
namespace wg {
class Engine;
}

void RegisterGameScenes(wg::Engine& engine);
