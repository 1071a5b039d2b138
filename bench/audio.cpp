// Starting sounds on the main thread: a one-shot on a source, and a full
// SoundController play request, on the silent backend and (where a device,
// even OpenAL Soft's "No Output" one, opens) on OpenAL.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessApp.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundPrefab.h"

namespace {

// The app with OpenAL installed when `device`, or the silent backend.
std::unique_ptr<wg::harness::HeadlessApp> MakeApp(bool device, benchmark::State& state) {
    auto app = std::make_unique<wg::harness::HeadlessApp>();
    if (device) {
        std::string error;
        auto backend = wg::OpenAlBackend::Open(&error);
        if (!backend) {
            state.SkipWithError(("no OpenAL device: " + error).c_str());
            return nullptr;
        }
        app->GetEngine().AddSystem(std::make_unique<wg::AudioSystem>(std::move(backend)));
    }
    return app;
}

void PlayOneShot(benchmark::State& state) {
    auto app = MakeApp(state.range(0) != 0, state);
    if (!app) {
        return;
    }
    const wg::AudioClip* clip = wg::AudioSystem::Current().LoadClip("Sounds/TILE CLICK 1");
    auto& source = wg::GameObject::Create("Source").AddComponent<wg::AudioSource>();
    for (auto _ : state) {
        source.PlayOneShot(*clip, 0.8f);
    }
}
BENCHMARK(PlayOneShot)->ArgName("openal")->Arg(0)->Arg(1);

void SoundControllerPlayClip(benchmark::State& state) {
    auto app = MakeApp(state.range(0) != 0, state);
    if (!app) {
        return;
    }
    SoundController& sound = EnsureSoundController();
    app->Step();
    for (auto _ : state) {
        sound.PlayTileClick();
    }
}
BENCHMARK(SoundControllerPlayClip)->ArgName("openal")->Arg(0)->Arg(1);

// The clip table the controller loads once at start-up: every clip read and
// decoded (on OpenAL) or only probed (silent).
void LoadAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        auto app = MakeApp(state.range(0) != 0, state);
        if (!app) {
            return;
        }
        benchmark::DoNotOptimize(wg::AudioSystem::Current().LoadFolder("Sounds").size());
    }
}
BENCHMARK(LoadAllSounds)->ArgName("openal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
