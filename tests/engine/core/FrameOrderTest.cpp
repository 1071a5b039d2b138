// The frame order and the timings that the game's sequences rely on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/engine/core/Recorder.h"

using namespace wg;
using ::testing::ElementsAre;

namespace {

// Pins down the order in which a frame starts components, runs their frame moments, resumes
// sequences and carries out destroys. Components append to a log or count their steps, the test
// advances the app by hand, and the log or counters are then compared with the expected order.
// Sequences are coroutines owned by a component, so disabling the owner or unloading its scene
// ends them. The last test builds an Engine directly on a stub display, to count draws and waits.
struct SequenceOwner : Component {
    std::vector<std::string>* log = nullptr;
    // StartSequence runs this up to the co_await at once; the rest resumes in the next frame,
    // after OnFrame.
    Sequence Steps() {
        log->push_back("seq:step1");
        co_await NextFrame();
        log->push_back("seq:step2");
    }
    void OnFrame() override { log->push_back("owner:frame"); }
};

}  // namespace

TEST(FrameOrder, MomentsRunInTheDocumentedOrder) {
    // Declared before the app and so destroyed after it, which keeps the log valid for anything
    // recorded while the app shuts down.
    std::vector<std::string> log;
    harness::HeadlessApp app;
    GameObject& a = GameObject::Create("A");
    a.AddComponent<Recorder>(log, "a");
    // Create and enable have run by the time AddComponent returns; start waits for a frame.
    EXPECT_THAT(log, ElementsAre("a:create", "a:enable"));
    log.clear();

    app.Step();  // start before the first frame moment
    app.Step();
    EXPECT_THAT(log, ElementsAre("a:start", "a:frame", "a:frame"));
    log.clear();

    // The focus change reaches components at once, without a step.
    app.GetEngine().NotifyFocusChanged(false);
    Destroy(a);
    EXPECT_THAT(log, ElementsAre("a:blur"));  // the destroy waits for the end of the frame
    app.Step();
    // An object marked for destruction still gets its frame moment, and only then is disabled and
    // destroyed.
    EXPECT_THAT(log, ElementsAre("a:blur", "a:frame", "a:disable", "a:destroy"));
}

TEST(FrameOrder, ComponentCreatedDuringAFrameStartsInTheNext) {
    std::vector<std::string> log;
    harness::HeadlessApp app;
    GameObject& a = GameObject::Create("A");
    auto& spawner = a.AddComponent<Recorder>(log, "a");
    app.Step();
    spawner.onFrame = [&] {
        // The Find check keeps the second frame from creating another B.
        if (!a.Find("B")) GameObject::Create("B", &a).AddComponent<Recorder>(log, "b");
    };
    log.clear();
    app.Step();
    app.Step();
    // The first step ends after b:enable. In the second, b:start comes before a:frame, because
    // pending starts run ahead of the frame moments.
    EXPECT_THAT(log,
                ElementsAre("a:frame", "b:create", "b:enable", "b:start", "a:frame", "b:frame"));
}

TEST(FrameOrder, SequenceFirstStepRunsAtStartAndTheRestAfterFrameMoments) {
    std::vector<std::string> log;
    harness::HeadlessApp app;
    auto& owner = GameObject::Create("O").AddComponent<SequenceOwner>();
    // Set before the first step, since OnFrame writes through this pointer.
    owner.log = &log;
    app.Step();
    log.clear();
    owner.StartSequence(owner.Steps());
    EXPECT_THAT(log, ElementsAre("seq:step1"));
    app.Step();
    EXPECT_THAT(log, ElementsAre("seq:step1", "owner:frame", "seq:step2"));
}

TEST(FrameOrder, WaitOfHalfASecondEndsOnTheFirstFrameWhoseClockReachesIt) {
    // 1/60 s summed in floats wakes a frame late; the clock must not.
    for (double dt : {1.0 / 60, 1.0 / 30, 0.1, 0.25, 0.5}) {
        harness::HeadlessApp app;
        struct Waiter : Component {
            double startedAt = -1, wokeAt = -1;
            Sequence Wait() {
                startedAt = Time::GameTime();
                co_await WaitSeconds(0.5f);
                wokeAt = Time::GameTime();
            }
        };
        auto& w = GameObject::Create("W").AddComponent<Waiter>();
        // A few frames first, so the wait is measured from a clock that has already moved on from
        // its start.
        app.StepFrames(3, dt);
        w.StartSequence(w.Wait());
        int frames = 0;
        // The cap of 1000 frames turns a wait that never ends into a failure instead of a hang.
        while (w.wokeAt < 0 && frames < 1000)
            app.Step(dt), ++frames;
        // For 1/60 this is 30 frames, for 0.1 it is 5. Subtracting 1e-9 keeps a quotient that
        // rounding lifted just above a whole number from demanding one frame more.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(0.5 / dt - 1e-9))) << "dt " << dt;
        EXPECT_GE(w.wokeAt - w.startedAt, 0.5 - 1e-6);
        // Waking a whole frame late would reach 0.5 + dt and fail here.
        EXPECT_LT(w.wokeAt - w.startedAt, 0.5 + dt - 1e-6);
    }
}

TEST(FrameOrder, ComponentDisabledMidFrameRunsNoMoreSequences) {
    std::vector<std::string> log;
    harness::HeadlessApp app;
    struct Looper : Component {
        int steps = 0;
        Sequence Loop() {
            for (;;) {
                ++steps;
                co_await NextFrame();
            }
        }
    };
    GameObject& host = GameObject::Create("Host");
    auto& looper = host.AddComponent<Looper>();
    auto& switcher = GameObject::Create("Switch").AddComponent<Recorder>(log, "s");
    app.Step();
    auto handle = looper.StartSequence(looper.Loop());
    app.Step();
    // One step ran inside StartSequence and one in the frame after it.
    EXPECT_EQ(looper.steps, 2);
    switcher.onFrame = [&] { looper.SetEnabled(false); };  // before sequences resume
    app.Step();
    EXPECT_EQ(looper.steps, 2);
    EXPECT_EQ(handle.Outcome(), SequenceOutcome::Stopped);
    // Enabling the owner again must not revive the sequence; it would have to be started anew.
    looper.SetEnabled(true);
    app.Step();
    EXPECT_EQ(looper.steps, 2) << "a stopped sequence does not come back with its owner";
}

TEST(FrameOrder, DestroyedObjectsRefReadsEmptyAfterTheFrame) {
    harness::HeadlessApp app;
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent);
    // One reference to each, because destroying the parent must also empty references to its
    // children.
    Ref<GameObject> parentRef(parent), childRef(child);
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "destroy is deferred to the end of the frame";
    app.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
}

TEST(FrameOrder, ObjectMarkedToSurviveKeepsItsSequencesAcrossASceneLoad) {
    harness::HeadlessApp app;
    struct Counter : Component {
        int ticks = 0;
        Sequence Count() {
            for (;;) {
                // Counts once when started and once in each later frame.
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    app.Scenes().Register("one",
                          [](Scene&) { GameObject::Create("Local").AddComponent<Counter>(); });
    app.Scenes().Register("two", [](Scene&) {});
    app.LoadScene("one");
    GameObject& keeper = GameObject::Create("Keeper");
    auto& kept = keeper.AddComponent<Counter>();
    MarkSurvivesSceneLoad(keeper);
    // Valid only until the next scene load destroys its object; after that the test asks the
    // handle localRun instead.
    auto* local = app.Find("Local")->GetComponent<Counter>();
    kept.StartSequence(kept.Count());
    auto localRun = local->StartSequence(local->Count());
    app.LoadScene("two");
    // Read after the load, so the five frames below are counted apart from any ticks made while
    // loading.
    const int before = kept.ticks;
    app.StepFrames(5);
    EXPECT_EQ(kept.ticks, before + 5);
    EXPECT_EQ(localRun.Outcome(), SequenceOutcome::Stopped);
    EXPECT_EQ(app.Find("Keeper"), &keeper);
    EXPECT_EQ(app.Find("Local"), nullptr);
}

TEST(FrameOrder, TimeScaleStopsGameTimeWaitsButNotRealTimeOnes) {
    harness::HeadlessApp app;
    struct Waits : Component {
        bool game = false, real = false;
        // The comma puts the assignment after the co_await, so the flag turns true only once the
        // wait has ended.
        Sequence Game() { co_await WaitSeconds(0.2f), game = true; }
        Sequence Real() { co_await WaitRealSeconds(0.2f), real = true; }
    };
    auto& w = GameObject::Create("W").AddComponent<Waits>();
    w.StartSequence(w.Game());
    w.StartSequence(w.Real());
    // Both waits have already begun, so the scale has to affect waits in progress.
    Time::SetTimeScale(0);
    app.StepFrames(30);
    EXPECT_FALSE(w.game);
    EXPECT_TRUE(w.real);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
    Time::SetTimeScale(1);
    // The game wait made no progress at scale 0 and needs its 0.2 s of game time from here.
    app.StepFrames(13);
    EXPECT_TRUE(w.game);
}

namespace {
// A display that wants a frame a second, counting how often the engine waits for it.
class SlowDisplay final : public Platform {
public:
    int waits = 0;
    void PollEvents(Engine&) override {}
    ScreenSize Size() const override { return {}; }
    // A second is meant to outlast the five unpaced frames, so that the display does not fall due
    // in the middle of the run.
    double FrameInterval() const override { return 1.0; }
    // Counts without sleeping, which keeps the paced run quick.
    void WaitForNextFrame(double) override { ++waits; }
};
// LateFrame runs in each frame and Render only when one is drawn, so the two counts tell skipped
// draws from skipped frames.
struct CountedRenders final : EngineSystem {
    int lateFrames = 0, renders = 0;
    void LateFrame(Engine&) override { ++lateFrames; }
    void Render(Engine&) override { ++renders; }
};
}  // namespace

TEST(FrameOrder, UnpacedFramesNeitherWaitNorDrawUntilTheDisplayIsDueAndTheLastIsShown) {
    auto platform = std::make_unique<SlowDisplay>();
    // Taken before the move, because the engine owns the platform afterwards and the test still
    // reads its counter.
    SlowDisplay& display = *platform;
    Engine engine(std::move(platform));
    CountedRenders& counted = engine.AddSystem(std::make_unique<CountedRenders>());
    {
        Engine::UnpacedHold hold(engine);
        // The hold passes to the new object. The engine must stay unpaced after the move, and be
        // released once both have gone out of scope.
        Engine::UnpacedHold moved(std::move(hold));
        EXPECT_TRUE(engine.IsUnpaced());
        RunOptions five;
        five.maxFrames = 5;
        engine.Run(five);
    }
    EXPECT_FALSE(engine.IsUnpaced());
    EXPECT_EQ(display.waits, 0);
    EXPECT_EQ(counted.lateFrames, 5);
    EXPECT_EQ(counted.renders, 1) << "only the run's last frame, drawn on the way out";

    // Without a hold every frame draws and then waits for the display.
    auto slow = std::make_unique<SlowDisplay>();
    SlowDisplay& pacedDisplay = *slow;
    Engine paced(std::move(slow));
    CountedRenders& every = paced.AddSystem(std::make_unique<CountedRenders>());
    RunOptions three;
    three.maxFrames = 3;
    paced.Run(three);
    EXPECT_EQ(every.renders, 3);
    EXPECT_EQ(pacedDisplay.waits, 2) << "none after the last frame";
}
