// The daily puzzle's calls of the HTTP client against the real server: today's puzzle for a
// guest and a player, a round entered once (a retry answered alike, a second round refused),
// the leaderboard and the display name, each completing on the main thread.
#include <gtest/gtest.h>

#include "server/cloud/DailyReward.h"
#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/server/PuzzleRounds.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace wg::services::test {
namespace {

using server::test::TestServer;

// Runs the client's puzzle calls against a server started for each test, first as a guest, then as
// a signed-in player, and last with a server that has no word lists. Calls that should succeed go
// through Get, which waits and hands back the result. Calls that should fail are awaited directly
// and their error is examined.
struct PuzzleFixture {
    PuzzleFixture() : server("", true, Settings()), client(HttpTransportSettings{server.Url("")}) {}
    static server::ServerSettings Settings() {
        server::ServerSettings settings;
        // The guest test passes this same text to WordForDay to work out the expected word, so the
        // two must change together.
        settings.puzzleSecret = "client test";
        return settings;
    }
    void SignIn(const std::string& account) { SignInAs(client, account); }
    template <class T>
    T Get(const Task<T>& task) {
        Await(task);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_FALSE(task.Failed()) << ErrorOf(task).what();
        return task.Result();
    }
    // Declared before the client, whose initialiser needs the server's URL; it is also destroyed
    // after the client.
    TestServer server;
    HttpGameServicesClient client;
};

TEST(PuzzleClient, AGuestReadsThePuzzleAndTheBoardButCannotEnter) {
    PuzzleFixture f;
    const TodaysPuzzle today = f.Get(f.client.FetchTodaysPuzzle());
    EXPECT_EQ(today.number, 15);
    EXPECT_EQ(today.date, "2027-01-15");
    EXPECT_EQ(
        today.word,
        server::test::Words().WordForDay("client test", server::UtcDay(TestServer::START_MS)).word);
    EXPECT_GT(today.wordsPossible, 0);
    // An exact match, 57600 seconds, which holds only while the server's clock stays at its
    // starting time.
    EXPECT_EQ(today.secondsUntilNext, 16 * 3600);
    // A guest has no value here at all, unlike a signed-in player who has yet to play, for whom it
    // is false.
    EXPECT_FALSE(today.played.has_value());

    const PuzzleLeaderboard board = f.Get(f.client.ReadPuzzleLeaderboard(today.number));
    EXPECT_EQ(board.players, 0);
    EXPECT_FALSE(board.you);

    auto entry = f.client.SubmitPuzzleRound(today.number, {}, "guest");
    Await(entry);
    EXPECT_EQ(ErrorOf(entry).code, "not_signed_in");
    auto name = f.client.SetDisplayName("Guest Name");
    Await(name);
    EXPECT_EQ(ErrorOf(name).kind, ErrorKind::Authentication);
}

TEST(PuzzleClient, APlayerEntersOnceChoosesANameAndFindsTheirRow) {
    PuzzleFixture f;
    f.SignIn("puzzler");
    const TodaysPuzzle today = f.Get(f.client.FetchTodaysPuzzle());
    EXPECT_EQ(today.played, false);
    const auto inside = server::test::WordsInside(today.word);
    // The round below uses inside[0] and inside[1], so the test stops here if the word offers
    // fewer.
    ASSERT_GE(inside.size(), 2u);

    const PuzzleResult result = f.Get(f.client.SubmitPuzzleRound(
        today.number, {{inside[0], 1.5}, {"zzzzzz", 2}, {inside[1], 3.25}}, "round-1"));
    EXPECT_EQ(result.puzzle, today.number);
    ASSERT_EQ(result.words.size(), 3u);
    EXPECT_EQ(result.words[1].verdict, "not_from_letters");
    EXPECT_EQ(result.words[1].points, 0);
    // The rejected middle word keeps its place in the answer with 0 points, so the score is the
    // sum of entries 0 and 2.
    EXPECT_EQ(result.score, result.words[0].points + result.words[2].points);
    EXPECT_EQ(result.standing.rank, 1);
    EXPECT_EQ(result.standing.players, 1);

    // A retry of the same round (its answer lost) is answered alike; another round is refused.
    const PuzzleResult again = f.Get(f.client.SubmitPuzzleRound(today.number, {}, "round-1"));
    // The retry carries no words, so the equal score comes from the round already entered as
    // "round-1", not from scoring this list.
    EXPECT_EQ(again.score, result.score);
    auto second = f.client.SubmitPuzzleRound(today.number, {}, "round-2");
    Await(second);
    EXPECT_EQ(ErrorOf(second).code, "already_played");
    // The refused second round must leave the stored score as it was.
    EXPECT_EQ(f.Get(f.client.FetchTodaysPuzzle()).score, result.score);

    EXPECT_EQ(f.Get(f.client.ReadDisplayName()).substr(0, 7), "Player ");
    auto refused = f.client.SetDisplayName("ab");
    Await(refused);
    EXPECT_EQ(ErrorOf(refused).kind, ErrorKind::Validation);
    EXPECT_EQ(ErrorOf(refused).details.size(), 1u);
    // The leading spaces are dropped and the double space inside becomes one.
    EXPECT_EQ(f.Get(f.client.SetDisplayName("  Word  Nerd")), "Word Nerd");

    const PuzzleLeaderboard board = f.Get(f.client.ReadPuzzleLeaderboard(today.number));
    ASSERT_EQ(board.top.size(), 1u);
    // The name was chosen after the round was entered, so the board must show the current name.
    EXPECT_EQ(board.top[0].displayName, "Word Nerd");
    EXPECT_TRUE(board.top[0].you);
    ASSERT_TRUE(board.you);
    EXPECT_EQ(board.you->standing.rank, 1);
    EXPECT_EQ(board.you->score, result.score);
    // The only player on the board is first of one and has beaten nobody, hence 0.
    EXPECT_EQ(board.you->standing.beatPercent, 0);
}

TEST(PuzzleClient, AServerWithoutThePuzzleFailsTheCallsAsRequestErrors) {
    server::ServerSettings settings;
    settings.wordListsFolder = "/nonexistent";
    TestServer server("", true, settings);
    HttpGameServicesClient client(
        HttpTransportSettings{server.Url(""), std::chrono::milliseconds(3000), 2});
    auto today = client.FetchTodaysPuzzle();
    Await(today);
    ASSERT_TRUE(today.Failed());
    EXPECT_EQ(ErrorOf(today).kind, ErrorKind::Request);
    EXPECT_EQ(ErrorOf(today).code, "unavailable");
}

}  // namespace
}  // namespace wg::services::test
