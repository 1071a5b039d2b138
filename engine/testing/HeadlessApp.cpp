/*
 * Runs an engine without a window, one frame per call, and isolates each run by swapping in a
 * seeded random source and, if asked, its own data folder. The destructor puts the random source
 * back and removes the folder.
 */
#include "engine/testing/HeadlessApp.h"

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"

namespace wg::harness {
namespace fs = std::filesystem;
namespace {

// Process id and counter keep apps apart, within one process and across parallel ones: the first
// two in process 4200 get data-4200-0 and data-4200-1.
fs::path NewDataFolder() {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("WG_TEST_TMP");
    fs::path root = base ? fs::path(base) : fs::temp_directory_path() / "wordgame-tests";
    return root / ("data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

}  // namespace

HeadlessApp::HeadlessApp(HeadlessOptions options) {
    auto platform = std::make_unique<NullPlatform>(options.screen);
    // The raw pointer is taken before the move, as the engine owns the platform afterwards.
    platform_ = platform.get();
    engine_ = std::make_unique<Engine>(std::move(platform));
    previousRandom_ = Random::SetSource(std::make_shared<SeededRandom>(options.randomSeed));
    if (options.privateDataFolder) {
        dataFolder_ = NewDataFolder();
        std::error_code ec;
        fs::remove_all(dataFolder_, ec);
        Paths::SetPersistentDataPath(dataFolder_);
        PlainPrefs::ResetDefault();
    }
}

HeadlessApp::~HeadlessApp() {
    // The engine goes first, while its random source and data folder are still in place.
    engine_.reset();
    Random::SetSource(previousRandom_);
    // The path is empty when no private folder was requested, so nothing is deleted then.
    if (!dataFolder_.empty()) {
        PlainPrefs::ResetDefault();
        std::error_code ec;
        fs::remove_all(dataFolder_, ec);
    }
}

void HeadlessApp::Step(double deltaSeconds) {
    engine_->Frame(deltaSeconds);
}

void HeadlessApp::StepFrames(int frames, double deltaSeconds) {
    for (int i = 0; i < frames; ++i)
        Step(deltaSeconds);
}

void HeadlessApp::LoadScene(std::string_view name) {
    engine_->Scenes().LoadScene(name);
    Step();
}

GameObject* HeadlessApp::Find(std::string_view path) const {
    if (GameObject* found = engine_->Scenes().ActiveScene().Find(path)) return found;
    return engine_->Scenes().PersistentScene().Find(path);
}

}  // namespace wg::harness
