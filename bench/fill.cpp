// Fill rate of the resting title in a 546 × 972 window, drawn by SDL's software renderer (the
// same per-pixel work Mesa's software GL driver does): every layer drawn each frame, as before,
// beside the repeating layers kept in a picture and copied, with the frame over them kept too and
// only its changed part drawn again. The counter is the pixels the rasteriser covers per frame.
#include <benchmark/benchmark.h>

#include "bench/LevelSelectApp.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace {

void RestingTitle(benchmark::State& state) {
    InTitle([&](wg::harness::HeadlessApp& app) {
        const wg::ScreenSize screen{546, 972};
        app.StepFrames(300);  // the title's entrance is over
        auto renderer = wg::SdlRenderer::Offscreen(screen);
        renderer->KeepRepeatingLayers(state.range(0) != 0);
        wg::DrawList list;
        double pixels = 0;
        for (auto _ : state) {
            app.Step();
            wg::RenderSystem::BuildDrawList(app.GetEngine(), screen, list);
            renderer->Render(list);
            pixels += renderer->LastFrameStats().pixelsFilled;
        }
        state.counters["pixels"] = pixels / static_cast<double>(state.iterations());
    });
}
BENCHMARK(RestingTitle)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
