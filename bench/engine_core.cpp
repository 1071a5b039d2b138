// Per-frame cost of the engine core: dispatching OnFrame and resuming waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// The override does nothing but count, so the measured time is mostly the dispatch itself.
struct Ticker : wg::Component {
    int ticks = 0;
    void OnFrame() override { ++ticks; }
};

struct Waiter : wg::Component {
    int steps = 0;
    // Never finishes: each resume counts one step and suspends until the next frame, giving one
    // resume per sequence per frame.
    wg::Sequence Loop() {
        for (;;) {
            ++steps;
            co_await wg::NextFrame();
        }
    }
    // A million seconds is 60 million frames at 1/60 s, so the wait should not run out while the
    // benchmark measures it.
    wg::Sequence Sleep() { co_await wg::WaitSeconds(1e6f); }
};

void FrameWithComponents(benchmark::State& state) {
    wg::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        wg::GameObject::Create("T" + std::to_string(i)).AddComponent<Ticker>();
    }
    // One frame runs untimed, keeping any first-frame work of the new components out of the
    // result.
    engine.Frame(1.0 / 60);
    for (auto _ : state)
        engine.Frame(1.0 / 60);
    state.SetLabel("components dispatched per frame");
}
BENCHMARK(FrameWithComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void FrameResumingSequences(benchmark::State& state) {
    wg::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        auto& w = wg::GameObject::Create("W" + std::to_string(i)).AddComponent<Waiter>();
        w.StartSequence(w.Loop());
    }
    for (auto _ : state)
        engine.Frame(1.0 / 60);
    state.SetLabel("sequences resumed every frame");
}
BENCHMARK(FrameResumingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Counterpart of FrameResumingSequences with the same number of sequences, none of them due, so it
// shows what merely keeping waiting sequences costs per frame.
void FrameWithSleepingSequences(benchmark::State& state) {
    wg::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        auto& w = wg::GameObject::Create("S" + std::to_string(i)).AddComponent<Waiter>();
        w.StartSequence(w.Sleep());
    }
    for (auto _ : state)
        engine.Frame(1.0 / 60);
    state.SetLabel("sequences waiting on the clock");
}
BENCHMARK(FrameWithSleepingSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
