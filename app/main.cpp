// The wordgame program: a portrait window (or none, with --headless) running the game's scenes.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "app/Options.h"
#include "app/WindowIdentity.h"
#include "app/embedded/EmbeddedServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/QuitSignals.h"
#include "engine/platform/AlsaLog.h"
#include "engine/platform/DesktopMotion.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/core/PlayerComfort.h"

namespace {

std::unique_ptr<wg::Platform> MakePlatform(const AppOptions& options) {
    if (options.headless) {
        return std::make_unique<wg::NullPlatform>(
            wg::ScreenSize{options.screenWidth, options.screenHeight},
            options.fixedStep ? 0.0 : 1.0 / 60);
    }
    return std::make_unique<wg::SdlPlatform>(DesktopWindowOptions());
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "wordgame: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    for (const std::string& note : options->notes)
        std::fprintf(stderr, "wordgame: %s\n", note.c_str());
    // The profile, its backups and the services database are the player's alone; files made by
    // libraries (SQLite's journals) follow the same mask.
    ::umask(077);
    wg::QuitSignals::Install();
    wg::RouteAlsaErrorsToLog();
    try {
        ConfigureRun(*options);
        std::optional<AutoplaySession> autoplay;
        if (options->autoplayRounds)
            autoplay.emplace(*options->autoplayRounds, options->autoplayMode,
                             options->autoplaySignIn);
        // A window follows the desktop's wish for reduced animation until the player chooses.
        if (!options->headless)
            PlayerComfort::SetDesktopPrefersReducedMotion(wg::DesktopAsksForReducedMotion());
        wg::Engine engine(MakePlatform(*options));
        // After the engine, so it closes first: the calls it ends complete while the engine
        // still stands to run their completions, and no coroutine waiting on one is left behind.
        wg::EmbeddedServices services(options->servicesUrl);
        auto* window = dynamic_cast<wg::SdlPlatform*>(&engine.GetPlatform());
        wg::RenderSystem* render =
            OpenGame(engine, *options, window ? window->Window() : nullptr, !options->headless);
        if (!render) return 2;
        if (autoplay) autoplay->Start(engine);
        wg::RunOptions run;
        run.fixedStep = options->fixedStep;
        if (options->frames) run.maxFrames = *options->frames;
        run.maxSeconds = options->seconds;
        engine.Run(run);
        if (!options->screenshot.empty() && !render->SaveScreenshot(options->screenshot)) return 1;
        if (autoplay) return autoplay->Finish();
    } catch (const std::exception& e) {
        wg::Log::Error(std::string("wordgame stopped: ") + e.what());
        return 1;
    }
    return 0;
}
