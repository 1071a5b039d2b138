#pragma once
// A headless engine for tests and the self-playing demo: null platform, a manual clock stepped
// by the caller, a private data folder, captured log lines, and finding objects by path.
//
//   wg::harness::HeadlessApp app;
//   app.Scenes().Register("game", BuildGame);
//   app.LoadScene("game");        // applied by the next frame's end
//   app.StepFrames(60);           // one second at 60 frames per second
//   auto* submit = app.Find("Canvas/Board/Submit");
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/LogCapture.h"

namespace wg::harness {

struct HeadlessOptions {
    ScreenSize screen{1080, 1920};
    uint64_t randomSeed = 1;
    // A fresh, empty persistent data folder for this app (removed when it ends).
    bool privateDataFolder = true;
};

class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessOptions options = {});
    ~HeadlessApp();

    Engine& GetEngine() { return *engine_; }
    SceneManager& Scenes() { return engine_->Scenes(); }
    LogCapture& Logs() { return log_; }
    NullPlatform& Platform() { return *platform_; }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    void Step(double deltaSeconds = 1.0 / 60);
    void StepFrames(int frames, double deltaSeconds = 1.0 / 60);
    // Steps until `condition` holds or `maxSeconds` of frames have passed; returns whether it held.
    template <class Condition>
    bool StepUntil(Condition condition, double maxSeconds = 10, double deltaSeconds = 1.0 / 60) {
        for (double t = 0; t < maxSeconds; t += deltaSeconds) {
            if (condition()) return true;
            Step(deltaSeconds);
        }
        return condition();
    }
    // Asks for a scene and runs one frame, at whose end it is loaded.
    void LoadScene(std::string_view name);

    // An object by path, in the active scene first, then among objects that survive loads.
    GameObject* Find(std::string_view path) const;

private:
    LogCapture log_;
    NullPlatform* platform_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path dataFolder_;
    std::shared_ptr<RandomSource> previousRandom_;
};

}  // namespace wg::harness
