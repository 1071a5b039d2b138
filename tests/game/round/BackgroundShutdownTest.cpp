// Every kind of background work a round starts ends with the engine, so the process may exit
// the moment the engine has gone, as the game does after its last frame: the missed-words
// index, the profile's key derivation, a picture decoded ahead and a task's background half.
// Each run is a child process that exits right after its engine, repeated because a job still
// running at exit only sometimes lands on what the exit has already destroyed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Task.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessApp.h"
#include "game/round/RoundMissedWords.h"
#include "tests/game/round/SmallSession.h"

namespace {

void StartEveryKindOfWorkThenEndTheEngine() {
    {
        wg::harness::HeadlessApp app;
        StartSmallSession();  // derives the profile's keys on a worker
        // Enough words that the index is still being made when the engine goes.
        for (int i = 0; i < 20000; ++i)
            StaticData::WORD_HASH->insert("garden" + std::to_string(i));
        RoundMissedWords::Reset();
        RoundMissedWords::Prepare();
        wg::Texture::DecodeAhead(true);
        auto page = wg::Texture::Load("Sprites/Mountains");
        wg::Texture::DecodeAhead(false);
        auto task = wg::RunInBackground([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return 1;
        });
    }
    std::exit(0);
}

TEST(BackgroundShutdownDeathTest, TheProcessExitsCleanlyRightAfterAnEngineWithWorkUnderWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int run = 0; run < 8; ++run) {
        EXPECT_EXIT(StartEveryKindOfWorkThenEndTheEngine(), testing::ExitedWithCode(0), "")
            << "run " << run;
    }
}

}  // namespace
