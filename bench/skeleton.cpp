// The characters' per-frame cost and their start-up cost:
//   PoseDressedCharacter: advance the animation state one frame, pose the skeleton and make the
//     triangles of one fully dressed character into the draw list (what each frame does);
//   LoadRigAndCatalogue: read the chibi skeleton and its atlas, and build the clothing
//     catalogue (the frames the loader spends are counted as frames, not waited for).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/SkeletonAsset.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/testing/HeadlessApp.h"
#include "game/characters/Chibi.h"
#include "game/characters/ChibiBuilder.h"
#include "game/characters/SkeletonTools.h"

namespace {

class Runner : public wg::Component {};

void LoadCatalogue(wg::harness::HeadlessApp& app) {
    auto& runner = wg::GameObject::Create("runner").AddComponent<Runner>();
    auto handle = runner.StartSequence(SkeletonTools::LoadAtlas());
    app.StepUntil([&] { return !handle.IsRunning(); }, 30);
}

void PoseDressedCharacter(benchmark::State& state) {
    wg::harness::HeadlessApp app;
    LoadCatalogue(app);
    wg::GameObject& object = BuildChibi("Chibi", ChibiRole::Preview);
    app.Step();
    auto* chibi = object.GetComponent<Chibi>();
    auto* anim = object.GetComponent<wg::SkeletonAnimation>();
    chibi->SetNewSkin("Lion_F", 1);
    const std::vector<int> outfit = {3, 8, 2, 5, 1, 4};
    chibi->SetCostume(outfit);
    anim->State()->SetAnimation(3, "cheer1", true);
    anim->State()->SetAnimation(0, "blink2", true);
    anim->State()->SetAnimation(1, "eHappy1", true);
    wg::DrawList list;
    wg::DrawContext context{
        list, {40, 0, 0, -40, 540, 1500}, nullptr, {0, 0, 1080, 1920}, {1080, 1920}};
    for (auto _ : state) {
        list.Reset();
        anim->Advance(1.0f / 60);
        anim->Submit(context);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
BENCHMARK(PoseDressedCharacter)->Unit(benchmark::kMicrosecond);

void LoadRigAndCatalogue(benchmark::State& state) {
    wg::harness::HeadlessApp app;
    const auto skeletonText = wg::Resources::LoadText("Characters/Chibi.json");
    for (auto _ : state) {
        SkeletonTools::ResetForTests();
        auto atlas = wg::LoadSkeletonAtlas("Characters/ChibiAtlas");
        auto data = wg::ParseSkeletonData(*skeletonText, "Characters/Chibi", atlas);
        benchmark::DoNotOptimize(data.data.get());
        LoadCatalogue(app);
    }
    SkeletonTools::ResetForTests();
}
BENCHMARK(LoadRigAndCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
