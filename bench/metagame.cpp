// The meta-game's screens as the real program runs them after the loader: entering the
// character creator until every page is built (frames, and the CPU time of the whole entry),
// a creator frame at rest with every page built, and opening the store over the level select.
#include <benchmark/benchmark.h>

#include "bench/LevelSelectApp.h"

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/CustomizerController.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/menus/MenuController.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/SceneController.h"

namespace {

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool PagesBuilt() {
    return wg::Current<CustomizerController>::Get() && wg::Current<CustomizerController>::Get()->pagesBuilt;
}

// From the press that leaves the level select to the frame the last page is built: the scene
// change (fade out, load, fade in) and one button per frame behind the spinner.
void EnterCreator(benchmark::State& state) {
    InLevelSelect([&](wg::harness::HeadlessApp& app) {
        double frames = 0, cpu = 0;
        for (auto _ : state) {
            const double start = CpuSeconds();
            wg::Current<SceneController>::Get()->LoadCreatorScene();
            int n = 0;
            while (!PagesBuilt() || wg::Current<SceneController>::Get()->IsChangingScene()) {
                app.Step();
                ++n;
            }
            cpu += CpuSeconds() - start;
            frames += n;
            state.PauseTiming();
            wg::Current<SceneController>::Get()->ReturnToLevelSelect();
            app.StepUntil([&] { return !wg::Current<SceneController>::Get()->IsChangingScene(); }, 30);
            app.StepFrames(2);
            state.ResumeTiming();
        }
        state.counters["frames"] = frames / static_cast<double>(state.iterations());
        state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
    });
}
BENCHMARK(EnterCreator)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void CreatorFrameAtRest(benchmark::State& state) {
    InLevelSelect([&](wg::harness::HeadlessApp& app) {
        wg::Current<SceneController>::Get()->LoadCreatorScene();
        app.StepUntil([] { return PagesBuilt(); }, 30);
        app.StepFrames(120);
        for (auto _ : state)
            app.Step();
        state.counters["components"] = static_cast<double>(app.GetEngine().ComponentCount());
    });
}
BENCHMARK(CreatorFrameAtRest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// From the store button to the frame the store has faded in, and closed again.
void OpenStore(benchmark::State& state) {
    InLevelSelect([&](wg::harness::HeadlessApp& app) {
        MenuController& menus = *wg::Current<MenuController>::Get();
        double frames = 0, cpu = 0;
        for (auto _ : state) {
            const double start = CpuSeconds();
            menus.OnMenuStore(true);
            int n = 0;
            do {
                app.Step();
                ++n;
            } while (menus.IsFading());
            cpu += CpuSeconds() - start;
            frames += n;
            state.PauseTiming();
            menus.OnMenuStore(false);
            app.StepFrames(20);
            state.ResumeTiming();
        }
        state.counters["frames"] = frames / static_cast<double>(state.iterations());
        state.counters["cpu_ms"] = 1000 * cpu / static_cast<double>(state.iterations());
    });
}
BENCHMARK(OpenStore)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
