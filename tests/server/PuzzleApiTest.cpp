// The daily puzzle through real HTTP: the day's word, entries scored by the server, one a day,
// and the leaderboard's ranks and percentiles.
#include <set>

#include "server/auth/TokenCrypto.h"
#include "server/puzzle/DisplayName.h"
#include "server/puzzle/PuzzleCalendar.h"
#include "server/puzzle/PuzzleStore.h"
#include "tests/server/PuzzleRounds.h"
#include "tests/server/ServerProcess.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

constexpr int64_t kMsPerHour = 3'600'000;

// Fixes the key the words are drawn with, so a test can work out the expected word itself through
// Words().WordForDay.
ServerSettings WithSecret(const std::string& secret) {
    ServerSettings settings;
    settings.puzzleSecret = secret;
    return settings;
}

// Moves the server's clock by setting server.now and compares each answer with what the same key
// gives when asked directly.
TEST(PuzzleApi, TheDaysWordIsKeyedByTheDateAndTurnsAtUtcMidnight) {
    TestServer server("", true, WithSecret("a test key"));
    // Days are whole numbers: day d runs from d * MS_PER_DAY up to, but not including, (d + 1) *
    // MS_PER_DAY.
    const int64_t day = UtcDay(TestServer::START_MS);
    auto today = server.Get("/v1/puzzle/today");
    ASSERT_EQ(today.status, 200) << today.raw;
    EXPECT_EQ(today.body["puzzle"], PuzzleNumber(day));
    EXPECT_EQ(today.body["puzzle"], 15);  // 2027-01-15, the first day being 2027-01-01
    EXPECT_EQ(today.body["date"], "2027-01-15");
    EXPECT_EQ(today.body["secondsUntilNext"], 16 * 3600);  // START_MS is 08:00 UTC
    EXPECT_FALSE(today.body.contains("played")) << "a guest is not told";
    const DealableWord& expected = Words().WordForDay("a test key", day);
    EXPECT_EQ(today.body["word"], expected.word);
    EXPECT_EQ(today.body["wordsPossible"], expected.wordsPossible);

    // The last millisecond of the day. The one millisecond left is reported as 1 second, so the
    // countdown rounds up and does not show 0 while the old word still stands.
    server.now = (day + 1) * MS_PER_DAY - 1;
    auto lastMoment = server.Get("/v1/puzzle/today");
    EXPECT_EQ(lastMoment.body["word"], today.body["word"]);
    EXPECT_EQ(lastMoment.body["secondsUntilNext"], 1);

    // One millisecond later the number, the word and the countdown have all moved on together.
    server.now = (day + 1) * MS_PER_DAY;
    auto tomorrow = server.Get("/v1/puzzle/today");
    EXPECT_EQ(tomorrow.body["puzzle"], 16);
    EXPECT_EQ(tomorrow.body["word"], Words().WordForDay("a test key", day + 1).word);
    EXPECT_NE(tomorrow.body["word"], today.body["word"]);
    EXPECT_EQ(tomorrow.body["secondsUntilNext"], 24 * 3600);

    // A week of words, all dealable start words, and not one word every day.
    std::set<std::string> week;
    // The set drops repeated words, so the check after the loop leaves room for a word that comes
    // twice in a week and fails only if all seven days are the same.
    for (int64_t d = day; d < day + 7; ++d) {
        server.now = d * MS_PER_DAY + 5 * kMsPerHour;
        week.insert(server.Get("/v1/puzzle/today").body.value("word", ""));
    }
    EXPECT_GT(week.size(), 1u);
    for (const auto& word : week) {
        bool dealable = false;
        for (const auto& candidate : Words().Dealable())
            dealable = dealable || candidate.word == word;
        EXPECT_TRUE(dealable) << word;
    }

    // Another key deals other words: the days cannot be worked out without it.
    TestServer other("", true, WithSecret("another key"));
    std::set<std::string> otherWeek;
    for (int64_t d = day; d < day + 7; ++d) {
        other.now = d * MS_PER_DAY + 5 * kMsPerHour;
        otherWeek.insert(other.Get("/v1/puzzle/today").body.value("word", ""));
    }
    // One word that the other week lacks is enough to make the sets differ; the order of the days
    // plays no part.
    EXPECT_NE(otherWeek, week);

    // Puzzle 1 is 2027-01-01, so number 0 falls on 2026-12-31.
    server.now = PuzzleDay(0) * MS_PER_DAY;
    EXPECT_EQ(server.Get("/v1/puzzle/today").Code(), "not_found") << "before the first day";
}

// Neither process is handed a key here; what the test gives to both is the database. They run on
// the real clock, which the test cannot set, hence the loop over the dates.
TEST(PuzzleApi, TwoProcessesOnOneDatabaseDealTheSameWordFromTheKeyTheyShare) {
    auto folder = MakeTempFolder("puzzle-two");
    const std::string database = "sqlite:" + (folder / "services.sqlite").string();
    ServerProcess first(database);
    ServerProcess second(database);
    // Asked again when midnight fell between the two answers.
    HttpReply a, b;
    do {
        a = Http("GET", first.Url("/v1/puzzle/today"));
        b = Http("GET", second.Url("/v1/puzzle/today"));
        // ASSERT and not EXPECT, so that a failed request ends the test before the loop condition
        // reads dates out of an error reply.
        ASSERT_EQ(a.status, 200) << a.raw;
        ASSERT_EQ(b.status, 200) << b.raw;
    } while (a.body["date"] != b.body["date"]);
    EXPECT_EQ(a.body["word"], b.body["word"]);
    EXPECT_EQ(a.body["puzzle"], b.body["puzzle"]);
    std::filesystem::remove_all(folder);
}

// Replays every round here with ReplayRound, on the same start word, rules and word list, and
// expects the server to reach the same total, points and verdicts.
TEST(PuzzleApi, TheServerScoresTheRoundItselfAndIgnoresAClaimedScore) {
    TestServer server("", true, WithSecret("scoring"));
    const std::string start = server.Get("/v1/puzzle/today").body["word"];
    const std::vector<std::string> inside = WordsInside(start);
    // The rounds below index up to inside[5], so a start word with fewer words would read past the
    // end.
    ASSERT_GE(inside.size(), 6u) << start;

    // Covers an empty round, a single word, a word played twice, a mix of refusable words and a
    // time of 0. The last string is the start word's first letter three times and an x: "garden"
    // would give "gggx".
    const std::vector<std::vector<PlayedWord>> rounds = {
        {},
        {{inside[0], 3.5}},
        {{inside[0], 1}, {inside[1], 2}, {inside[0], 3}, {inside[2], 89.9}},
        // Forged and mistaken words score nothing and come back as refused.
        {{inside[3], 4}, {"qqqq", 5}, {start, 6}, {"zzzzzzzz", 7}, {inside[4], 95}},
        {{inside[5], 0}, {std::string(1, start[0]) + start[0] + start[0] + "x", 8}},
    };
    for (size_t i = 0; i < rounds.size(); ++i) {
        // A new player for every round, because a second entry on the same day would be answered
        // with already_played.
        auto player = server.SignIn("scorer" + std::to_string(i));
        json entry = Entry("round-" + std::to_string(i), rounds[i]);
        // The request is still answered with 200, so the claimed score is passed over and not
        // treated as an error.
        entry["score"] = 99999;
        auto answer = server.Post("/v1/puzzle/15/entry", entry, player.token);
        ASSERT_EQ(answer.status, 200) << answer.raw;
        const RoundReplay expected =
            ReplayRound(start, ScoreRules::SettingsFor(StaticData::GAMETYPE::DailyWord), rounds[i],
                        [](std::string_view w) { return Words().IsWord(w); });
        EXPECT_EQ(answer.body["score"], expected.total) << "round " << i;
        ASSERT_EQ(answer.body["words"].size(), expected.words.size());
        // "words" lists every word played, scored or not, while "refused" must hold as many as
        // have a verdict other than Scored.
        size_t refused = 0;
        for (size_t w = 0; w < expected.words.size(); ++w) {
            EXPECT_EQ(answer.body["words"][w]["points"], expected.words[w].points);
            EXPECT_EQ(answer.body["words"][w]["verdict"],
                      ReplayVerdictName(expected.words[w].verdict));
            refused += expected.words[w].verdict == ReplayVerdict::Scored ? 0 : 1;
        }
        EXPECT_EQ(answer.body["refused"].size(), refused);
    }
    // The board is read back from what was stored, so this also shows that the claimed 99999 did
    // not get in by that way.
    auto board = server.Get("/v1/puzzle/15/leaderboard");
    EXPECT_EQ(board.body["players"], rounds.size());
    for (const auto& row : board.body["top"])
        EXPECT_LT(row["score"].get<int>(), 99999);
}

// The steps build on each other: alice's first entry is what the retry, the second entry and the
// late requests are measured against.
TEST(PuzzleApi, OneScoredEntryADayAndTheSameSubmissionIdAnswersAsTheFirstTime) {
    TestServer server("", true, WithSecret("once"));
    const std::string start = server.Get("/v1/puzzle/today").body["word"];
    const auto inside = WordsInside(start);
    auto player = server.SignIn("alice");

    // Sent with the same submission id as the entry after it; that one is still scored, so the
    // refused request left nothing behind.
    EXPECT_EQ(server.Post("/v1/puzzle/15/entry", Entry("a", {{inside[0], 2}})).Code(),
              "unauthenticated")
        << "a guest cannot enter";
    auto first = server.Post("/v1/puzzle/15/entry", Entry("a", {{inside[0], 2}}), player.token);
    ASSERT_EQ(first.status, 200) << first.raw;
    EXPECT_GT(first.body["score"].get<int>(), 0);

    // The retry carries one more word than the first try. Getting the first score and words back
    // shows that the id decides, and that the new words are not scored.
    auto retried = server.Post("/v1/puzzle/15/entry", Entry("a", {{inside[0], 2}, {inside[1], 3}}),
                               player.token);
    EXPECT_EQ(retried.status, 200);
    EXPECT_EQ(retried.body["score"], first.body["score"]);
    EXPECT_EQ(retried.body["words"], first.body["words"]);

    // A new id on the same day is a second attempt and not a retry, so it is a conflict.
    auto second = server.Post("/v1/puzzle/15/entry", Entry("b", {{inside[1], 3}}), player.token);
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(second.Code(), "already_played");
    auto today = server.Get("/v1/puzzle/today", player.token);
    EXPECT_EQ(today.body["played"], true);
    EXPECT_EQ(today.body["score"], first.body["score"]);

    // With the clock still on day 15, number 16 is tomorrow's puzzle; the same player enters it at
    // the end of this test, once that day has come.
    EXPECT_EQ(server.Post("/v1/puzzle/16/entry", Entry("c", {}), player.token).Code(), "not_found");
    // Just after midnight the day before still takes a round begun before it; later it is
    // closed, though an entry it took is still answered.
    const int64_t midnight = (UtcDay(TestServer::START_MS) + 1) * MS_PER_DAY;
    // Two more players who have not entered yet, one for either side of the closing time; alice's
    // entry is already spent.
    auto bob = server.SignIn("bob");
    auto carol = server.SignIn("carol");
    // The late window leaves out its end: one millisecond before midnight + kPuzzleLateEntryMs is
    // accepted, and that very moment is closed.
    server.now = midnight + kPuzzleLateEntryMs - 1;
    EXPECT_EQ(server.Post("/v1/puzzle/15/entry", Entry("late", {}), bob.token).status, 200);
    server.now = midnight + kPuzzleLateEntryMs;
    EXPECT_EQ(server.Post("/v1/puzzle/15/entry", Entry("late", {}), carol.token).Code(),
              "puzzle_closed");
    EXPECT_EQ(server.Post("/v1/puzzle/15/entry", Entry("a", {}), player.token).status, 200);
    EXPECT_EQ(server.Post("/v1/puzzle/16/entry", Entry("d", {}), player.token).status, 200)
        << "a new day, a new entry";
}

TEST(PuzzleApi, TheStreakCountsTheDaysInARowUpToToday) {
    TestServer server("", true, WithSecret("streak"));
    auto player = server.SignIn("daily");
    const int64_t day = UtcDay(TestServer::START_MS);
    // Sets the clock to noon of day d before asking. The fallback of -1 keeps a missing field
    // apart from a real streak of 0.
    auto streakOn = [&](int64_t d) {
        server.now = d * MS_PER_DAY + 12 * kMsPerHour;
        return server.Get("/v1/puzzle/today", player.token).body.value("streak", -1);
    };
    // Enters the puzzle belonging to day d with an empty round, which counts as played. The number
    // is part of the submission id, so no two days share one.
    auto enterOn = [&](int64_t d) {
        server.now = d * MS_PER_DAY + 12 * kMsPerHour;
        const std::string number = std::to_string(PuzzleNumber(d));
        EXPECT_EQ(
            server.Post("/v1/puzzle/" + number + "/entry", Entry("s" + number, {}), player.token)
                .status,
            200);
    };
    EXPECT_EQ(streakOn(day), 0);
    // Day - 5 is played, day - 4 and day - 3 are missed, then three days in a row follow: the
    // streak is 3, not 4. The clock goes back here, since the check before it stood at `day`.
    enterOn(day - 5);  // an older run, broken since
    for (int64_t d = day - 2; d <= day; ++d)
        enterOn(d);
    EXPECT_EQ(streakOn(day), 3);
    EXPECT_EQ(streakOn(day + 1), 3) << "today may still be played";
    // Now day + 1 has gone by without an entry, so the run that ended on `day` no longer counts.
    EXPECT_EQ(streakOn(day + 2), 0);
    EXPECT_FALSE(server.Get("/v1/puzzle/today").body.contains("streak")) << "a guest's";
}

TEST(PuzzleApi, ARoundThatIsNotARoundIsRefusedAndNothingIsWritten) {
    TestServer server("", true, WithSecret("refusals"));
    auto player = server.SignIn("alice");
    // Fields that are missing, malformed or of the wrong type give bad_request. Rounds that are
    // well formed but break a rule give validation_failed: a time that runs backwards, a negative
    // time, a word of 65 letters, or 501 words.
    const struct {
        json body;
        const char* code;
    } cases[] = {
        {Entry("x", {{"abc", 5}, {"abd", 4}}), "validation_failed"},
        {Entry("x", {{"abc", -1}}), "validation_failed"},
        {Entry("x", {{std::string(65, 'a'), 1}}), "validation_failed"},
        {{{"submissionId", "x"}, {"words", {{{"word", "abc"}, {"seconds", "5"}}}}}, "bad_request"},
        {{{"submissionId", "x"}, {"words", {{{"word", 7}, {"seconds", 5}}}}}, "bad_request"},
        {{{"submissionId", "x"}, {"words", "abc"}}, "bad_request"},
        {{{"words", json::array()}}, "bad_request"},
        {{{"submissionId", "not an id!"}, {"words", json::array()}}, "bad_request"},
        {{{"submissionId", "x"},
          {"words", json(std::vector<json>(501, {{"word", "a"}, {"seconds", 1}}))}},
         "validation_failed"},
    };
    for (const auto& c : cases) {
        auto answer = server.Post("/v1/puzzle/15/entry", c.body, player.token);
        // The body is cut to 200 characters because the one with 501 words would bury the rest of
        // the message.
        EXPECT_EQ(answer.Code(), c.code) << c.body.dump().substr(0, 200) << " " << answer.raw;
    }
    // All the cases used the same player and puzzle, so a single one that had been stored would
    // show here.
    EXPECT_EQ(server.Get("/v1/puzzle/today", player.token).body["played"], false);
}

// Entries written straight into the store, then read over HTTP by a guest and by a player.
TEST(PuzzleApi, TheLeaderboardRanksTiesTogetherAndSaysWhomThePlayerBeat) {
    auto folder = MakeTempFolder("puzzle-board");
    const std::string database = "sqlite:" + (folder / "services.sqlite").string();
    // The store is given the hash of this text as the session, and the request later sends the
    // text itself, so no sign-in over HTTP is needed.
    const std::string token = std::string(64, 'a');
    // Sorted they are 50, 40, 40, 40, 30, 20, 20, 10. The three scores of 40 belong to players 0,
    // 3 and 6.
    const int scores[] = {40, 50, 20, 40, 10, 30, 40, 20};
    std::vector<std::string> players;
    {
        // The store lives in its own block, so it is closed before the server opens the same file.
        auto store = OpenStore(database, 2);
        PuzzleStore puzzles(*store);
        for (size_t i = 0; i < std::size(scores); ++i) {
            players.push_back(
                store->FindOrCreatePlayer("test", "p" + std::to_string(i), RandomHex(16), 0));
            // The finish time grows with i, which gives the tied players a fixed order: 1000, 1003
            // and 1006 for the three with 40.
            puzzles.RecordEntry({15, players.back(), "s", scores[i], static_cast<int64_t>(1000 + i),
                                 R"({"score":0,"words":[]})"});
        }
        puzzles.SetDisplayName(players[6], "Third Forty", 0);
        // A session for the player of the first 40, which finished before the other two.
        store->CreateSession(Sha256Hex(token), players[0], 0, int64_t{1} << 50, 20);
    }
    TestServer server(database, true, WithSecret("board"));

    auto guest = server.Get("/v1/puzzle/15/leaderboard");
    ASSERT_EQ(guest.status, 200) << guest.raw;
    EXPECT_EQ(guest.body["players"], 8);
    EXPECT_TRUE(guest.body["you"].is_null());
    std::vector<std::pair<int, int>> ranks;  // rank, score
    for (const auto& row : guest.body["top"])
        ranks.push_back({row["rank"], row["score"]});
    // A rank is one more than the number of higher scores, so after three players on rank 2 the
    // next one is on rank 5.
    EXPECT_EQ(ranks, (std::vector<std::pair<int, int>>{
                         {1, 50}, {2, 40}, {2, 40}, {2, 40}, {5, 30}, {6, 20}, {6, 20}, {8, 10}}));
    // Among the tied, the earlier finish first.
    EXPECT_EQ(guest.body["top"][1]["displayName"], DefaultDisplayName(players[0]));
    // Player 6 finished last of the three with 40 and so takes the last of their rows, 1 to 3.
    EXPECT_EQ(guest.body["top"][3]["displayName"], "Third Forty");

    auto own = server.Get("/v1/puzzle/15/leaderboard", token);
    ASSERT_EQ(own.status, 200) << own.raw;
    EXPECT_EQ(own.body["you"]["rank"], 2);
    EXPECT_EQ(own.body["you"]["score"], 40);
    EXPECT_EQ(own.body["you"]["players"], 8);
    // The two who tie count among the others but not as beaten: 100 * 4 / 7 is 57.1, given as 57.
    EXPECT_EQ(own.body["you"]["beatPercent"], 57) << "4 of the 7 others scored lower";
    EXPECT_EQ(own.body["top"][1]["you"], true);
    // This row has the same rank and score as the player's own, so the mark follows the player and
    // not the rank.
    EXPECT_EQ(own.body["top"][2]["you"], false);
    EXPECT_EQ(server.Get("/v1/puzzle/16/leaderboard").Code(), "not_found") << "tomorrow's";
    EXPECT_EQ(server.Get("/v1/puzzle/0/leaderboard").Code(), "not_found");
    // A past day that nobody played has an empty board, unlike tomorrow's and number 0, which are
    // not found.
    EXPECT_EQ(server.Get("/v1/puzzle/14/leaderboard").body["players"], 0);
    std::filesystem::remove_all(folder);
}

TEST(PuzzleApi, TheBoardShowsAHundredAndPercentagesRunFromNoneToAll) {
    auto folder = MakeTempFolder("puzzle-hundred");
    const std::string database = "sqlite:" + (folder / "services.sqlite").string();
    {
        auto store = OpenStore(database, 2);
        PuzzleStore puzzles(*store);
        // Scores run from 0 to 149 with no ties, so for a score s there are s players below and
        // 149 - s above.
        for (int i = 0; i < 150; ++i) {
            auto id = store->FindOrCreatePlayer("test", "p" + std::to_string(i), RandomHex(16), 0);
            puzzles.RecordEntry({15, id, "s", i, 0, "{}"});
        }
        EXPECT_EQ(puzzles.StandingOf(15, 149).below, 149);
        EXPECT_EQ(puzzles.StandingOf(15, 0).rank, 150);
    }
    TestServer server(database, true, WithSecret("hundred"));
    auto board = server.Get("/v1/puzzle/15/leaderboard");
    ASSERT_EQ(board.body["top"].size(), 100u);
    EXPECT_EQ(board.body["top"][99]["rank"], 100);
    // Row 99 is the hundredth from the top: 149 - 99 = 50.
    EXPECT_EQ(board.body["top"][99]["score"], 50);

    auto late = server.SignIn("late");
    auto entered = server.Post("/v1/puzzle/15/entry", Entry("x", {}), late.token);
    // An empty round scores 0. The 149 players with 1 to 149 points are above it, which gives rank
    // 150 although there are now 151 players, and none of the other 150 is below.
    EXPECT_EQ(entered.body["rank"], 150) << "0 points: tied with the lowest";
    EXPECT_EQ(entered.body["beatPercent"], 0);
    std::filesystem::remove_all(folder);
}

TEST(PuzzleApi, DisplayNamesAreChosenCheckedAndLeaveWithTheAccount) {
    TestServer server("", true, WithSecret("names"));
    auto player = server.SignIn("alice");
    auto name = server.Get("/v1/puzzle/name", player.token);
    // Until a name is chosen, the one shown is derived from the player's id, and "chosen" tells
    // the two apart.
    EXPECT_EQ(name.body["displayName"], DefaultDisplayName(player.id));
    EXPECT_EQ(name.body["chosen"], false);
    EXPECT_EQ(server.Post("/v1/puzzle/name", {{"displayName", "Adm1n"}}, player.token).Code(),
              "validation_failed");
    // The spaces at both ends go and the double one inside becomes single; the answer shows the
    // tidied name, which is also what is read back.
    auto chosen = server.Post("/v1/puzzle/name", {{"displayName", " Word  Nerd "}}, player.token);
    EXPECT_EQ(chosen.body["displayName"], "Word Nerd");
    EXPECT_EQ(server.Get("/v1/puzzle/name", player.token).body["displayName"], "Word Nerd");
    EXPECT_EQ(server.Get("/v1/puzzle/name").Code(), "unauthenticated");

    // Gives the account an entry, so that the export has something to list and the deletion
    // something to remove.
    ASSERT_EQ(server.Post("/v1/puzzle/15/entry", Entry("a", {}), player.token).status, 200);
    auto exported = server.Get("/v1/account/export", player.token);
    EXPECT_EQ(exported.body["puzzle"]["displayName"], "Word Nerd");
    EXPECT_EQ(exported.body["puzzle"]["entries"].size(), 1u);
    auto deleted = server.Post("/v1/account/delete", {{"confirm", true}}, player.token);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    // The count drops from 1 to 0, so the entry leaves the board together with the account. It is
    // read as a guest, without the deleted player's token.
    EXPECT_EQ(server.Get("/v1/puzzle/15/leaderboard").body["players"], 0);
}

TEST(PuzzleApi, WithoutWordListsThePuzzleIsUnavailableAndTheRestServes) {
    ServerSettings settings;
    // A folder that does not exist: the server must still start, and answer the puzzle with 503
    // instead of failing as a whole.
    settings.wordListsFolder = "/nonexistent/word-lists";
    TestServer server("", true, settings);
    EXPECT_EQ(server.Get("/v1/puzzle/today").status, 503);
    EXPECT_EQ(server.Get("/v1/puzzle/today").Code(), "unavailable");
    EXPECT_EQ(server.Get("/v1/health").status, 200);
    // A session token has 64 characters, so its length shows that the sign-in went through.
    EXPECT_EQ(server.SignIn("alice").token.size(), 64u);
}

}  // namespace
}  // namespace wg::server::test
