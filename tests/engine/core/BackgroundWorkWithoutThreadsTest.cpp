// The background work of a page without threads, compiled here in that mode: no job may wait
// for a worker that can never start, and the main thread stays the only one that runs them.
// Only this file is built so; the lambdas it hands over are its own, so its instantiations of
// BackgroundWork's templates are its own too.
#define WG_HAS_THREADS 0

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Task.h"
#include "engine/testing/HeadlessApp.h"

namespace wg {
namespace {

TEST(BackgroundWorkWithoutThreads, AFutureRunsItsJobOnTheMainThreadWhenItIsAskedFor) {
    harness::HeadlessApp app;
    const auto main = std::this_thread::get_id();
    bool ran = false;
    auto answer = BackgroundWork::Start([&] {
        ran = true;
        EXPECT_EQ(std::this_thread::get_id(), main);
        return 42;
    });
    auto failure = BackgroundWork::Start([]() -> int { throw std::runtime_error("no index"); });
    // Never "ready" by itself (a poll, like the decode-ahead's, just finds nothing yet), and
    // waiting on it does not hang.
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::deferred);
    app.StepFrames(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(answer.get(), 42);
    EXPECT_TRUE(ran);
    EXPECT_THROW(failure.get(), std::runtime_error);
    EXPECT_EQ(app.GetEngine().Background().Outstanding(), 0u);
}

TEST(BackgroundWorkWithoutThreads, ATaskRunsOnTheMainLoopAfterItsCallerGoesOn) {
    harness::HeadlessApp app;
    const auto main = std::this_thread::get_id();
    bool ran = false;
    Task<int> task = RunInBackground([&] {
        ran = true;
        EXPECT_EQ(std::this_thread::get_id(), main);
        return 7;
    });
    Task<int> failing = RunInBackground([]() -> int { throw std::runtime_error("no key"); });
    EXPECT_FALSE(ran) << "the caller goes on first";
    ASSERT_TRUE(app.StepUntil([&] { return task.IsDone() && failing.IsDone(); }, 1));
    EXPECT_TRUE(ran);
    EXPECT_EQ(task.Result(), 7);
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

}  // namespace
}  // namespace wg
