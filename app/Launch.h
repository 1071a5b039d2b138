#pragma once
// The start of a run that every build of the program shares, the desktop window's and the
// page's: what the options set before the engine exists, then the engine's systems and the
// first scene.
#include "app/Options.h"

struct SDL_Window;

namespace wg {
class Engine;
class RenderSystem;
}  // namespace wg

// The seed of every draw, the advert stand-ins and the device account.
void ConfigureRun(const AppOptions& options);

// Sound, rendering into `window` (none: headless), UI events and the game's scenes, then the
// first scene (--scene's, through the loader where it needs the data). Returns nullptr after
// telling the player when --scene names no scene.
wg::RenderSystem* OpenGame(wg::Engine& engine, const AppOptions& options, SDL_Window* window,
                           bool sound);
