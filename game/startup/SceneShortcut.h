#pragma once
// --scene for the game's own scenes: the level select, a round and the creator read the word
// lists and the profile that the loader prepares, so they open the way a player reaches them
// (loader, then the title's Play as Guest) rather than over an empty session. Other scenes
// (the showcase) need none of that and open directly.
#include <string>
#include <string_view>

namespace wg {
class Engine;
}

// True when `scene` is one that opens through the loader; OpenThroughLoader then starts the
// loader and a persistent object that goes on to `scene` once the title is up.
bool OpensThroughLoader(std::string_view scene);
void OpenThroughLoader(wg::Engine& engine, const std::string& scene);
