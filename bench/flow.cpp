// The scene flow: a whole change from the level select to itself (save, fade out, build the
// scene, fade in, 0.6 s of frames), and a level-select frame at rest with its menus, status bar
// and background, as the real program runs them after the loader.
#include <benchmark/benchmark.h>

#include "bench/LevelSelectApp.h"

#include "engine/core/Log.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PlayerData.h"
#include "game/core/StaticData.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/SceneController.h"

namespace {

void LevelSelectFrame(benchmark::State& state) {
    InLevelSelect([&](wg::harness::HeadlessApp& app) {
        app.StepFrames(60);
        for (auto _ : state)
            app.Step();
        state.counters["components"] = static_cast<double>(app.GetEngine().ComponentCount());
    });
}
BENCHMARK(LevelSelectFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void SceneChange(benchmark::State& state) {
    InLevelSelect([&](wg::harness::HeadlessApp& app) {
        for (auto _ : state) {
            wg::Current<SceneController>::Get()->ReturnToLevelSelect();
            app.StepFrames(60);  // 0.3 s out, the load, 0.3 s in, a little more
        }
    });
}
BENCHMARK(SceneChange)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
