// Waits, children, handles, stopping and failures of sequences.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/testing/HeadlessApp.h"

using namespace wg;

namespace {

// Stamps each entry with the clock's frame number, so comparing the log checks both the order and
// the frame: "while@5" means the mark was made in frame 5.
struct Host : Component {
    std::vector<std::string> log;
    int frame() const { return static_cast<int>(Engine::Current().Clock().Frame()); }
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(frame())); }
};

}  // namespace

TEST(Sequence, ConditionWaitsCheckAtOnceThenOncePerFrame) {
    harness::HeadlessApp app;
    auto& h = GameObject::Create("H").AddComponent<Host>();
    int checks = 0;
    bool flag = true;
    auto run = [&]() -> Sequence {
        // The comma counts the check and then yields flag. The flag is already true, so this wait
        // ends on its first check and the sequence goes on within frame 0.
        co_await WaitUntil([&] { return ++checks, flag; });
        h.Mark("until-true");
        flag = false;
        co_await WaitUntil([&] { return ++checks, flag; });
        h.Mark("until-later");
        co_await WaitWhile([&] { return flag; });
        h.Mark("while");
    };
    h.StartSequence(run());
    EXPECT_EQ(h.log, (std::vector<std::string>{"until-true@0"}));
    // One check passed the first wait; the other is the immediate check of the second wait, which
    // found flag false.
    EXPECT_EQ(checks, 2);
    app.StepFrames(3);
    EXPECT_EQ(checks, 5) << "checked at once, not again in frame 0, then once per frame";
    // Frame 4 ends WaitUntil. WaitWhile then checks at once, sees flag still true and waits, so
    // clearing the flag lets it end in frame 5.
    flag = true;
    app.Step();
    flag = false;
    app.Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"until-true@0", "until-later@4", "while@5"}));
}

TEST(Sequence, ChildRunsInlineAndParentGoesOnInTheFrameItEnds) {
    harness::HeadlessApp app;
    auto& h = GameObject::Create("H").AddComponent<Host>();
    auto child = [&]() -> Sequence {
        h.Mark("child-start");
        co_await NextFrame();
        h.Mark("child-end");
    };
    auto parent = [&]() -> Sequence {
        h.Mark("parent-start");
        // The child starts in the same frame without a step in between. When its NextFrame wait
        // ends in frame 1, it finishes and the parent resumes in that same frame.
        co_await child();
        h.Mark("parent-after");
    };
    h.StartSequence(parent());
    app.Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent-start@0", "child-start@0", "child-end@1",
                                               "parent-after@1"}));
}

TEST(Sequence, WaitingOnAHandleSeesHowItEnded) {
    harness::HeadlessApp app;
    auto& h = GameObject::Create("H").AddComponent<Host>();
    // Has no end of its own, so its outcome here can only come from being stopped.
    auto forever = []() -> Sequence {
        for (;;)
            co_await NextFrame();
    };
    auto fails = []() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    SequenceHandle looping = h.StartSequence(forever());
    SequenceHandle failing = h.StartSequence(fails());
    std::vector<SequenceOutcome> seen;
    // Waiting on a handle gives the outcome as a value and does not rethrow the other sequence's
    // error, so the watcher passes the failure and goes on to wait for the looping one.
    auto watcher = [&]() -> Sequence {
        seen.push_back(co_await failing);
        seen.push_back(co_await looping);
    };
    h.StartSequence(watcher());
    app.StepFrames(2);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "boom"));
    // After two frames the failing sequence has ended and the watcher is waiting on this one. The
    // step that follows gives it the chance to see Stopped.
    h.StopSequence(looping);
    app.Step();
    EXPECT_EQ(seen,
              (std::vector<SequenceOutcome>{SequenceOutcome::Failed, SequenceOutcome::Stopped}));
}

TEST(Sequence, ChildErrorsPropagateToTheParent) {
    harness::HeadlessApp app;
    auto& h = GameObject::Create("H").AddComponent<Host>();
    auto child = []() -> Sequence {
        throw std::runtime_error("child broke");
        // Never reached, but it makes the lambda a coroutine. Without it the error would be thrown
        // by the plain call to child(), before there was anything to await.
        co_return;
    };
    std::string caught;
    auto parent = [&]() -> Sequence {
        try {
            co_await child();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    // Nothing in either sequence waits for a frame, so the parent has ended by the time
    // StartSequence returns. It caught the child's error, so it counts as Finished and not Failed.
    EXPECT_EQ(h.StartSequence(parent()).Outcome(), SequenceOutcome::Finished);
    EXPECT_EQ(caught, "child broke");
}

TEST(Sequence, StoppingItselfOrDestroyingItsOwnerFromInsideIsSafe) {
    harness::HeadlessApp app;
    GameObject& object = GameObject::Create("H");
    auto& h = object.AddComponent<Host>();
    // A second component on the same object keeps its own sequences: stopping all of h's must not
    // stop the one that destroys the object.
    auto& other = object.AddComponent<Host>();
    int afterStop = 0;
    auto selfStop = [&]() -> Sequence {
        co_await NextFrame();
        h.StopAllSequences();
        ++afterStop;  // runs on to the next wait, then ends
        co_await NextFrame();
        ++afterStop;
    };
    auto selfDestroy = [&]() -> Sequence {
        co_await NextFrame();
        Destroy(object);
        co_await NextFrame();
        ADD_FAILURE() << "ran after its owner was destroyed";
    };
    auto stopped = h.StartSequence(selfStop());
    other.StartSequence(selfDestroy());
    app.StepFrames(3);
    EXPECT_EQ(afterStop, 1);
    // The handle still reports the outcome although its component has been destroyed with the
    // object.
    EXPECT_EQ(stopped.Outcome(), SequenceOutcome::Stopped);
    EXPECT_EQ(app.Find("H"), nullptr);
}

TEST(Sequence, LoadingASceneFromInsideASequence) {
    harness::HeadlessApp app;
    app.Scenes().Register("a", [](Scene&) { GameObject::Create("InA").AddComponent<Host>(); });
    app.Scenes().Register("b", [](Scene&) { GameObject::Create("InB"); });
    app.LoadScene("a");
    // Belongs to scene a, so this pointer may be used only until the switch to b.
    auto* h = app.Find("InA")->GetComponent<Host>();
    bool ranAfterLoad = false;
    auto loader = [&]() -> Sequence {
        co_await NextFrame();
        SceneManager::Current().LoadScene("b");  // applied at the end of this frame
        co_await NextFrame();
        ranAfterLoad = true;
    };
    h->StartSequence(loader());
    // The first frame resumes the loader and applies the queued load at its end. The second is the
    // one in which the loader would go on, had its owner survived.
    app.StepFrames(2);
    EXPECT_FALSE(ranAfterLoad) << "its owner went with scene a";
    EXPECT_NE(app.Find("InB"), nullptr);
}

TEST(Sequence, DisabledComponentCannotStartOne) {
    harness::HeadlessApp app;
    auto& h = GameObject::Create("H").AddComponent<Host>();
    h.SetEnabled(false);
    bool ran = false;
    auto run = [&]() -> Sequence {
        ran = true;
        co_return;
    };
    // Calling run() only creates the sequence; its body does not begin until it is started. A
    // refused start therefore gives an invalid handle and leaves ran false.
    EXPECT_FALSE(h.StartSequence(run()).Valid());
    EXPECT_FALSE(ran);
}

TEST(Task, ResultsAndErrorsArriveThroughCoAwaitOnTheMainThread) {
    harness::HeadlessApp app;
    auto& h = GameObject::Create("H").AddComponent<Host>();
    TaskSource<int> source;
    // The task runs at once up to its wait on the source. SetResult resumes it directly, with no
    // frame step needed: 2 * 21 gives 42.
    auto doubled = [&]() -> Task<int> { co_return 2 * co_await source.GetTask(); };
    Task<int> pending = doubled();
    EXPECT_FALSE(pending.IsDone());
    source.SetResult(21);
    ASSERT_TRUE(pending.IsDone());
    EXPECT_EQ(pending.Result(), 42);

    auto background = RunInBackground([] {
        // Throws only off the main thread. Run on the main thread it would return 1, error would
        // stay empty and the test would fail.
        if (!MainThread::IsMainThread()) throw std::runtime_error("offline");
        return 1;
    });
    std::string error;
    bool resumedOnMain = false;
    auto waiter = [&]() -> Sequence {
        try {
            co_await background;
        } catch (const std::exception& e) {
            error = e.what();
            resumedOnMain = MainThread::IsMainThread();
        }
    };
    h.StartSequence(waiter());
    // The worker finishes in real time, not in frames, so this keeps stepping until the error
    // arrives. The limit of 5000 rounds makes a lost result fail instead of hanging.
    for (int i = 0; i < 5000 && error.empty(); ++i) {
        app.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(error, "offline");
    EXPECT_TRUE(resumedOnMain);
}
