// Background jobs are owned by the engine: none outlives it, whatever it was doing, and what a
// job throws reaches whoever waits for it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Resources.h"
#include "engine/core/Task.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogCapture.h"

namespace wg {
namespace {

using namespace std::chrono_literals;

// The engine going while jobs run (and more wait in the queue) must wait for every one of them,
// both kinds: a plain job and a task's background half. Repeated, since a job that outlived
// the engine would only sometimes be caught still running.
TEST(BackgroundWork, AnEngineEndsOnlyOnceEveryJobGivenToItHasFinished) {
    harness::LogCapture log;
    for (int round = 0; round < 20; ++round) {
        constexpr int kJobs = 12;
        std::atomic<int> finished{0};
        {
            harness::HeadlessApp app;
            for (int i = 0; i < kJobs; ++i) {
                auto ignored = BackgroundWork::Start([&finished, i] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(i % 3));
                    // The calls a job may make.
                    (void)Resources::FindFile("Text/commonWords", {".txt"});
                    Log::Debug("a background job");
                    ++finished;
                });
            }
            auto task = RunInBackground([&finished] {
                std::this_thread::sleep_for(2ms);
                ++finished;
                return 1;
            });
        }
        ASSERT_EQ(finished.load(), kJobs + 1) << "round " << round;
    }
    MainThread::Drain();  // the tasks' completions, whose engine has gone
    EXPECT_EQ(log.Errors(), 0u);
}

TEST(BackgroundWork, ResultsAndThrowsArriveThroughTheFutureAndLateJobsRunAtOnce) {
    BackgroundWork work(2);
    auto answer = work.Run([] { return 42; });
    auto failure = work.Run([]() -> int { throw std::runtime_error("no index"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failure.get(), std::runtime_error);

    work.Stop();
    const auto caller = std::this_thread::get_id();
    auto late = work.Run([] { return std::this_thread::get_id(); });
    EXPECT_EQ(late.wait_for(0s), std::future_status::ready) << "nothing runs it after Stop";
    EXPECT_EQ(late.get(), caller);
    EXPECT_EQ(work.Outstanding(), 0u);
}

TEST(BackgroundWork, WithoutAnEngineAJobRunsAtOnceOnTheCallingThread) {
    auto result = BackgroundWork::Start([] { return std::this_thread::get_id(); });
    ASSERT_EQ(result.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(result.get(), std::this_thread::get_id());
}

TEST(MainThread, ACompletionThatThrowsIsLoggedAndTheRestOfTheBatchStillRuns) {
    harness::LogCapture log;
    std::vector<int> ran;
    MainThread::Post([&] { ran.push_back(1); });
    MainThread::Post([] { throw std::runtime_error("type_error: code is a number"); });
    MainThread::Post([] { throw 7; });
    MainThread::Post([&] { ran.push_back(2); });
    MainThread::Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "type_error: code is a number"));
    EXPECT_EQ(log.Errors(), 2u);
}

}  // namespace
}  // namespace wg
