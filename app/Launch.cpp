#include "app/Launch.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/speech/SpeechSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/SceneShortcut.h"
#include "services/ads/StandInSettings.h"
#include "services/gameservices/DeviceAccount.h"

void ConfigureRun(const AppOptions& options) {
    if (options.seed) wg::Random::SetSource(std::make_shared<wg::SeededRandom>(*options.seed));
    // The environment first, so that an option on the command line wins over it.
    wg::services::ads::StandIns::ConfigureFromEnvironment();
    std::string error;
    // The option parser has already put each setting through StandIns::Check and reported a bad
    // one there, so `error` is not read here.
    for (const std::string& setting : options.adSettings)
        wg::services::ads::StandIns::Configure(setting, error);
    if (!options.servicesAccount.empty())
        wg::services::DeviceAccount::SetName(options.servicesAccount);
}

wg::RenderSystem* OpenGame(wg::Engine& engine, const AppOptions& options, SDL_Window* window,
                           bool sound) {
    wg::AudioSystem::InstallDevice(engine, sound);
    // Speech aloud only where sound is; a silent run records what the spoken mode would say.
    if (sound) wg::SpeechSystem::InstallSynthesizer(engine);
    auto& render = wg::RenderSystem::Install(engine, window);
    wg::ui::EventSystem::Install(engine);
    RegisterGameScenes(engine);
    if (!options.scene.empty()) {
        // A negative index means an unknown name. The scenes must be registered before this test,
        // or the game's own names would be refused too.
        if (engine.Scenes().IndexOf(options.scene) < 0) {
            std::fprintf(stderr, "wordgame: no scene named %s\n", options.scene.c_str());
            return nullptr;
        }
        if (OpensThroughLoader(options.scene)) {
            OpenThroughLoader(engine, options.scene);
        } else {
            engine.Scenes().LoadScene(options.scene);
        }
    } else if (engine.Scenes().SceneCountInBuild() > 0) {
        engine.Scenes().LoadScene(0);
    }
    return &render;
}
