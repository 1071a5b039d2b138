// The wordgame program in a page: the browser runs the frames (one per animation frame), the
// page's script has mounted the data folder from IndexedDB and asked for the profile's lock
// before main, and the page's address may name a game-services server; without one the player
// is a guest.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "game/core/Prefs.h"
#include "services/gameservices/GameServicesClient.h"
#include "services/gameservices/HttpGameServicesClient.h"

namespace {

// What the page keeps for its whole life: the browser calls the frame long after main returned.
struct Page {
    std::unique_ptr<wg::Engine> engine;
    double lastFrame = 0;
    bool first = true;
};

// While the loader holds the engine unpaced, a browser frame runs several game frames (drawing
// only the last), as the desktop loop runs them back to back; the page stays responsive.
constexpr double kUnpacedBudgetSeconds = 0.012;

void RunFrame(void* data) {
    Page& page = *static_cast<Page*>(data);
    wg::Engine& engine = *page.engine;
    const double now = emscripten_get_now() / 1000.0;
    // A tab in the background gets no frames: its return must not become one giant step.
    const double step = page.first ? 0.0 : std::min(now - page.lastFrame, 0.25);
    page.first = false;
    page.lastFrame = now;
    try {
        engine.Frame(step, !engine.IsUnpaced());
        while (engine.IsUnpaced() && emscripten_get_now() / 1000.0 - now < kUnpacedBudgetSeconds)
            engine.Frame(0.0, false);
        if (engine.IsUnpaced()) engine.Frame(0.0, true);
    } catch (const std::exception& e) {
        wg::Log::Error(std::string("wordgame stopped: ") + e.what());
        emscripten_cancel_main_loop();
    }
}

// A page is not quit: it is hidden (another tab, another app on a phone, a reload or a close
// on its way). What the desktop saves when it quits is saved then, and copied to the
// browser's storage with it.
EM_BOOL PageVisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) Prefs::SaveAtQuit();
    return EM_FALSE;
}

void UseServices(const std::string& url) {
    if (url.empty()) {
        wg::Log::Info("Game services: no server named in the page's address; playing as a guest");
        return;
    }
    wg::Log::Info("Game services: using the server at " + url);
    wg::services::GameServices::SetClient(std::make_shared<wg::services::HttpGameServicesClient>(
        wg::services::HttpTransportSettings{url}));
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "wordgame: %s\n", error.c_str());
        return 2;
    }
    // The browser test's page (?test in its address) also shows the debug lines it reads.
    if (std::getenv("WG_WEB_TEST")) wg::Log::SetMinimumLevel(wg::LogLevel::Debug);
    try {
        ConfigureRun(*options);
        UseServices(options->servicesUrl);
        static Page page;
        wg::WindowOptions window;  // no window.txt: the page decides the canvas's size
        page.engine = std::make_unique<wg::Engine>(std::make_unique<wg::SdlPlatform>(window));
        auto& platform = static_cast<wg::SdlPlatform&>(page.engine->GetPlatform());
        if (!OpenGame(*page.engine, *options, platform.Window(), true)) return 2;
        // The page's console tells where the player is (the browser tests wait on it).
        page.engine->Scenes().SubscribeActiveSceneChanged(
            [](const wg::Scene&, const wg::Scene& next) {
                wg::Log::Info("Scene: " + next.Name());
            });
        emscripten_set_visibilitychange_callback(nullptr, false, PageVisibilityChanged);
        // Frames come with the browser's animation frames; main returns at once and the page
        // lives on.
        emscripten_set_main_loop_arg(RunFrame, &page, 0, false);
    } catch (const std::exception& e) {
        wg::Log::Error(std::string("wordgame stopped: ") + e.what());
        return 1;
    }
    return 0;
}
