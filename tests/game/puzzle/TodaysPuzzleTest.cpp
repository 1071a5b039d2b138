// Today's Puzzle on the game's side against the real server: asked for, played once for the
// score, then as practice; a server out of reach leaves it offline.
#include "game/puzzle/TodaysPuzzle.h"

#include <gtest/gtest.h>

#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/server/PuzzleRounds.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace {

using wg::services::GameServices;
using wg::services::HttpGameServicesClient;
using wg::services::HttpTransportSettings;

// No engine frames run in these tests, so the main thread's queue is drained by hand for the
// client's answers to arrive. It gives up after 10000 passes of at least a millisecond each, about
// ten seconds or more, and the condition is read once more at the end so that a success on the
// last pass counts.
template <class Condition>
bool DrainUntil(Condition condition) {
    for (int i = 0; i < 10000 && !condition(); ++i) {
        wg::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

class TodaysPuzzleTest : public testing::Test {
protected:
    // The puzzle's state is static and outlives a test, so it is cleared on both sides of each
    // one.
    void SetUp() override { TodaysPuzzle::Reset(); }
    void TearDown() override {
        GameServices::SetClient(nullptr);
        TodaysPuzzle::Reset();
    }
    // The same client is shared with GameServices and handed back, so a test can sign in on the
    // very one the puzzle uses.
    std::shared_ptr<HttpGameServicesClient> Install(const std::string& url) {
        auto client = std::make_shared<HttpGameServicesClient>(
            HttpTransportSettings{url, std::chrono::milliseconds(3000), 2});
        GameServices::SetClient(client);
        return client;
    }
};

TEST_F(TodaysPuzzleTest, ASignedInPlayerEntersOnceAndThenPlaysForPractice) {
    wg::server::test::TestServer server;
    auto client = Install(server.Url(""));
    wg::services::test::SignInAs(*client, "puzzler");
    TodaysPuzzle::Refresh();
    ASSERT_TRUE(DrainUntil([] { return TodaysPuzzle::State() == TodaysPuzzle::Status::Ready; }));
    EXPECT_EQ(TodaysPuzzle::Puzzle().number, 15);
    EXPECT_FALSE(TodaysPuzzle::Played());

    // The words come from the day's word itself, as the server scores the round against it.
    const auto inside = wg::server::test::WordsInside(TodaysPuzzle::Puzzle().word);
    TodaysPuzzle::BeginRound();
    ASSERT_TRUE(TodaysPuzzle::RoundIsScored());
    TodaysPuzzle::OnAcceptedWord(inside.at(0), 2.5);
    TodaysPuzzle::OnAcceptedWord(inside.at(1), 7);
    TodaysPuzzle::SendRound();
    // Read before anything is drained, so this can't depend on the server's reply.
    EXPECT_TRUE(TodaysPuzzle::Played()) << "entered from the moment it is sent";
    // Waiting for the sending to end, not for a result, lets a failed send get to the next line,
    // which prints its error.
    ASSERT_TRUE(DrainUntil([] { return !TodaysPuzzle::Sending(); }));
    ASSERT_TRUE(TodaysPuzzle::Result()) << TodaysPuzzle::ResultError();
    EXPECT_EQ(TodaysPuzzle::Result()->words.size(), 2u);
    EXPECT_GT(TodaysPuzzle::Result()->score, 0);
    // The server was started for this test and has one player, so the first entry ranks 1.
    EXPECT_EQ(TodaysPuzzle::Result()->standing.rank, 1);

    TodaysPuzzle::BeginRound();
    EXPECT_FALSE(TodaysPuzzle::RoundIsScored()) << "a replay is practice";
    TodaysPuzzle::SendRound();
    EXPECT_FALSE(TodaysPuzzle::Sending());

    // A later launch learns from the server that today's puzzle was played.
    TodaysPuzzle::Reset();
    // Reset cleared what the game remembered but the client is still signed in, so Played can now
    // only come from the server's answer.
    TodaysPuzzle::Refresh();
    ASSERT_TRUE(DrainUntil([] { return TodaysPuzzle::State() == TodaysPuzzle::Status::Ready; }));
    EXPECT_TRUE(TodaysPuzzle::Played());
}

TEST_F(TodaysPuzzleTest, AGuestPlaysItAsPracticeAndNoServerMeansOffline) {
    {
        // Nobody signs in here: the puzzle still becomes Ready, but its round isn't scored.
        wg::server::test::TestServer server;
        Install(server.Url(""));
        TodaysPuzzle::Refresh();
        ASSERT_TRUE(
            DrainUntil([] { return TodaysPuzzle::State() == TodaysPuzzle::Status::Ready; }));
        TodaysPuzzle::BeginRound();
        EXPECT_FALSE(TodaysPuzzle::RoundIsScored()) << "guests are asked to sign in to enter";
    }
    TodaysPuzzle::Reset();
    Install("http://127.0.0.1:9");  // the discard port: nothing answers
    TodaysPuzzle::Refresh();
    // The failure is only taken in while draining, so the state is still Fetching straight after
    // the request.
    EXPECT_EQ(TodaysPuzzle::State(), TodaysPuzzle::Status::Fetching);
    ASSERT_TRUE(DrainUntil([] { return TodaysPuzzle::State() == TodaysPuzzle::Status::Offline; }));
}

}  // namespace
