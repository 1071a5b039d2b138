#include "engine/core/QuitSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessApp.h"
#include "tests/engine/core/Recorder.h"

// A desktop session ending (SIGHUP), a service manager stopping the game (SIGTERM) and Ctrl+C
// (SIGINT) all end the run the ordinary way: the frame finishes, the quit moment runs once.
TEST(QuitSignals, EachBecomesAnOrdinaryQuitWithTheQuitMoment) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        std::vector<std::string> log;
        wg::harness::HeadlessApp app;
        auto& recorder = wg::GameObject::Create("A").AddComponent<Recorder>(log, "a");
        int frames = 0;
        recorder.onFrame = [&] {
            if (++frames == 3) std::raise(signal);
        };
        wg::QuitSignals::Install();
        wg::RunOptions run;
        run.maxFrames = 100;
        app.GetEngine().Run(run);
        // The signal lands in frame 3; the next frame's event poll turns it into the quit.
        EXPECT_EQ(frames, 4) << wg::QuitSignals::Name(signal);
        EXPECT_EQ(std::count(log.begin(), log.end(), "a:quit"), 1) << wg::QuitSignals::Name(signal);
        EXPECT_FALSE(wg::QuitSignals::TakeRequest()) << "the request was taken once";
        std::signal(signal, SIG_DFL);
    }
}
