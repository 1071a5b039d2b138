/*
 * Holds one shared set of scene links, built on first use and replaceable at run time.
 */
#include "game/presentation/SoundLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/SceneNames.h"

namespace {

SoundLinks Defaults() {
    SoundLinks links;
    // Without an engine the name is empty, which GetMusicBySceneName answers with the main track.
    links.currentSceneName = [] {
        return wg::Engine::HasCurrent() ? wg::Engine::Current().Scenes().ActiveScene().Name()
                                        : std::string();
    };
    links.loadCreatorScene = [] { wg::Engine::Current().Scenes().LoadScene(kCreatorScene); };
    return links;
}

}  // namespace

SoundLinks& SoundLinks::Get() {
    static SoundLinks links = Defaults();
    return links;
}

void SoundLinks::Reset() {
    // Assigns in place, so references from Get stay valid.
    Get() = Defaults();
}
