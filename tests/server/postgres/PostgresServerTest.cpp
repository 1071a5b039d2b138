// The backend on PostgreSQL: the same routes in-process, two server processes sharing one
// database, and a kill in the middle of batch writes. Skipped, saying why, where the machine has
// no PostgreSQL server.
#include <thread>

#include "tests/server/AccountData.h"
#include "tests/server/CloudPages.h"
#include "tests/server/ConditionalSaves.h"
#include "tests/server/InputErrors.h"
#include "tests/server/PostgresCluster.h"
#include "tests/server/RacingLimits.h"
#include "tests/server/ServerProcess.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

#define REQUIRE_POSTGRES(cluster) \
    if (!(cluster).Available()) GTEST_SKIP() << "PostgreSQL tests skipped: " << (cluster).WhyNot()

json Entry(const std::string& key, const std::string& type, json value) {
    return {{"key", key}, {"type", type}, {"value", value}};
}

TEST(Postgres, TheRoutesBehaveAsOnSqlite) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    TestServer server(cluster.NewDatabase());
    auto player = server.SignIn("alice");
    auto save = server.Post("/v1/cloud/save",
                            {{"entries",
                              {Entry("Coins", "int", 125), Entry("Volume", "float", 0.5),
                               Entry("CurrentSkin", "string", "Bunny_M")}}},
                            player.token);
    ASSERT_EQ(save.status, 200) << save.raw;
    auto refused = server.Post("/v1/cloud/save",
                               {{"entries", {Entry("Coins", "int", 1), Entry("x y", "int", 2)}}},
                               player.token);
    EXPECT_EQ(refused.Code(), "validation_failed");
    auto all = server.Get("/v1/cloud/all", player.token);
    EXPECT_EQ(all.body["values"],
              json({{"Coins", "125"}, {"Volume", "0.5"}, {"CurrentSkin", "\"Bunny_M\""}}));
    auto other = server.SignIn("bob");
    EXPECT_EQ(server.Get("/v1/cloud/all", other.token).body["values"], json::object());
    server.now += 8LL * 24 * 3600 * 1000;
    EXPECT_EQ(server.Get("/v1/cloud/all", player.token).Code(), "session_expired");
}

TEST(Postgres, PlayersControlTheirAccountsAsOnSqlite) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    ExpectPlayersControlTheirAccounts(cluster.NewDatabase());
}

TEST(Postgres, WrongInputsAreAnsweredAsOnSqlite) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    ExpectWrongInputsAnsweredRightly(cluster.NewDatabase());
}

TEST(Postgres, LargeProfilesComeInPagesAsOnSqlite) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    ExpectPagesJoinIntoTheWholeProfile(cluster.NewDatabase());
}

TEST(Postgres, RacingWritesKeepTheQuotaAndTheDayCountAsOnSqlite) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    ExpectRacingWritesKeepTheirLimits(cluster.NewDatabase());
}

// Under SERIALIZABLE, racing writes of one player abort each other with SQLSTATE 40001; each is
// run again until it goes through, so every request succeeds and every save counts once. Each
// try fails only for another racer's commit, so eight racers need eight tries at most, within
// the bound.
TEST(Postgres, SerializationFailuresAreRetriedUntilEveryWriteGoesThrough) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    TestServer server(cluster.NewDatabase("serializable"));
    auto player = server.SignIn("serial");
    constexpr int RACERS = 8;
    std::vector<long> statuses(RACERS);
    std::vector<std::thread> threads;
    for (int i = 0; i < RACERS; ++i)
        threads.emplace_back([&, i] {
            json save = {{"entries", {Entry("Racer" + std::to_string(i), "int", i)}}};
            statuses[i] = server.Post("/v1/cloud/save", save, player.token).status;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), RACERS);
    auto all = server.Get("/v1/cloud/all", player.token);
    EXPECT_EQ(all.body["revision"], RACERS);
    EXPECT_EQ(all.body["values"].size(), size_t(RACERS));
}

// The conflict made certain: the test holds the player's row, lets a save block on it, then
// changes the row and commits, which the waiting save's snapshot can no longer see.
TEST(Postgres, ASaveThatLostItsRaceIsRetriedAndCountedOnce) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    const std::string database = cluster.NewDatabase("serializable");
    TestServer server(database);
    auto player = server.SignIn("loser");
    PostgresConnection holder(database), watcher(database);
    holder.Execute("BEGIN", {});
    holder.Execute("SELECT cloud_revision FROM players WHERE player_id = $1 FOR UPDATE",
                   {player.id});
    long status = 0;
    std::thread save([&] {
        status = server.Post("/v1/cloud/save", {{"entries", {Entry("Coins", "int", 5)}}},
                             player.token)
                     .status;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (watcher
               .Execute("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'"
                        " AND datname = current_database()",
                        {})
               .rows[0][0] == "0" &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    holder.Execute("UPDATE players SET cloud_revision = cloud_revision + 10 WHERE player_id = $1",
                   {player.id});
    holder.Execute("COMMIT", {});
    save.join();
    EXPECT_EQ(status, 200);
    EXPECT_EQ(server.Get("/v1/cloud/all", player.token).body["revision"], 11);
    auto metrics = server.Get("/metrics").raw;
    auto at = metrics.find("\nwordgame_database_retries_total ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(std::stoll(metrics.substr(at + 33)), 1);
}

TEST(Postgres, ADatabaseThatGoesAwayFailsRequestsCleanlyUntilItIsBack) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    TestServer server(cluster.NewDatabase());
    auto player = server.SignIn("dora");
    auto save = [&](int coins) {
        return server.Post("/v1/cloud/save", {{"entries", {Entry("Coins", "int", coins)}}},
                           player.token);
    };
    ASSERT_EQ(save(1).status, 200);
    ASSERT_TRUE(cluster.Stop());
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto refused = save(2);
        EXPECT_EQ(refused.status, 500) << refused.raw;
        EXPECT_EQ(refused.Code(), "internal");
    }
    // Alive but not ready, for a load balancer to route around it.
    EXPECT_EQ(server.Get("/v1/health").status, 200);
    EXPECT_EQ(server.Get("/v1/ready").status, 503);
    ASSERT_TRUE(cluster.Start());
    // The broken connections were dropped; fresh ones serve the same session and data.
    auto again = save(3);
    EXPECT_EQ(again.status, 200) << again.raw;
    EXPECT_EQ(server.Get("/v1/cloud/all", player.token).body["values"], json({{"Coins", "3"}}));
    EXPECT_EQ(server.Get("/v1/ready").status, 200);
}

TEST(Postgres, TwoProcessesShareOneDatabase) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    std::string database = cluster.NewDatabase();
    // Both start at once: the migrations must run exactly once between them.
    std::unique_ptr<ServerProcess> a, b;
    std::thread startA([&] { a = std::make_unique<ServerProcess>(database); });
    std::thread startB([&] { b = std::make_unique<ServerProcess>(database); });
    startA.join();
    startB.join();

    // A code issued by one process signs in at the other; the session works on both.
    auto code = Http("POST", a->Url("/v1/dev/code"), R"({"account":"carol"})");
    auto signin = Http("POST", b->Url("/v1/auth/signin"),
                       json{{"provider", "googleplay"}, {"code", code.body["code"]}}.dump());
    ASSERT_EQ(signin.status, 200) << signin.raw;
    std::string token = signin.body["sessionToken"];
    Http("POST", a->Url("/v1/cloud/save"), json{{"entries", {Entry("Coins", "int", 7)}}}.dump(),
         token);
    EXPECT_EQ(Http("GET", b->Url("/v1/cloud/all"), "", token).body["values"],
              json({{"Coins", "7"}}));

    // Parallel claims spread over both processes pay once.
    std::vector<std::string> results(10);
    std::vector<std::thread> claims;
    for (size_t i = 0; i < results.size(); ++i) {
        claims.emplace_back([&, i] {
            auto& server = i % 2 ? *a : *b;
            results[i] = Http("POST", server.Url("/v1/functions/GetDailyReward"), "{}", token)
                             .body.value("result", "?");
        });
    }
    for (auto& t : claims)
        t.join();
    EXPECT_EQ(std::count(results.begin(), results.end(), "1"), 1);
    EXPECT_EQ(std::count(results.begin(), results.end(), "0"), 9);

    // Signing out at one process revokes the session at the other.
    EXPECT_EQ(Http("POST", a->Url("/v1/auth/signout"), "{}", token).status, 200);
    EXPECT_EQ(Http("GET", b->Url("/v1/cloud/all"), "", token).Code(), "unauthenticated");
}

TEST(Postgres, TwoProcessesRacingConditionalSavesWriteExactlyOnePerRevision) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    std::string database = cluster.NewDatabase();
    ServerProcess a(database), b(database);
    auto code = Http("POST", a.Url("/v1/dev/code"), R"({"account":"zoe"})");
    auto signin = Http("POST", b.Url("/v1/auth/signin"),
                       json{{"provider", "googleplay"}, {"code", code.body["code"]}}.dump());
    ASSERT_EQ(signin.status, 200) << signin.raw;
    std::string token = signin.body["sessionToken"];
    RaceConditionalSaves({a.Url("/v1/cloud/save"), b.Url("/v1/cloud/save")}, b.Url("/v1/cloud/all"),
                         token, 6, 16);

    // A save retried at the other process is answered as the first time, not applied again;
    // so is a daily claim.
    json save = {{"entries", {Entry("Coins", "int", 3)}}, {"saveId", "once"}, {"baseRevision", 6}};
    auto first = Http("POST", a.Url("/v1/cloud/save"), save.dump(), token);
    auto retried = Http("POST", b.Url("/v1/cloud/save"), save.dump(), token);
    EXPECT_EQ(first.body, json({{"saved", 1}, {"revision", 7}})) << first.raw;
    EXPECT_EQ(retried.body, first.body) << retried.raw;
    EXPECT_EQ(Http("GET", a.Url("/v1/cloud/all"), "", token).body["revision"], 7);
    auto claim = [&](ServerProcess& server) {
        return Http("POST", server.Url("/v1/functions/GetDailyReward"), R"({"claimId":"d"})", token)
            .body.value("result", "?");
    };
    EXPECT_EQ(claim(a), "1");
    EXPECT_EQ(claim(b), "1");
}

TEST(Postgres, AKilledServerLeavesEachBatchWhollyThereOrWhollyAbsent) {
    PostgresCluster cluster;
    REQUIRE_POSTGRES(cluster);
    ExpectWholeBatchesAcrossKills(cluster.NewDatabase(), 2);
}

}  // namespace
}  // namespace wg::server::test
