// The cloud profile's revision, conditional saves, save ids and daily claim ids, through real
// HTTP against a real SQLite file.
#include "tests/server/ConditionalSaves.h"
#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

json Save(int coins, std::optional<int64_t> base = std::nullopt, const std::string& saveId = "") {
    json body = {{"entries", {{{"key", "Coins"}, {"type", "int"}, {"value", coins}}}}};
    if (base) body["baseRevision"] = *base;
    if (!saveId.empty()) body["saveId"] = saveId;
    return body;
}

TEST(CloudRevision, AcceptedSavesRaiseItAConflictWritesNothingAndTheSyncStampLeavesIt) {
    TestServer server;
    auto player = server.SignIn("rita");
    auto revision = [&] { return server.Get("/v1/cloud/all", player.token).body["revision"]; };
    EXPECT_EQ(revision(), 0);

    auto plain = server.Post("/v1/cloud/save", Save(10), player.token);
    ASSERT_EQ(plain.status, 200) << plain.raw;
    EXPECT_EQ(plain.body["revision"], 1);
    auto onBase = server.Post("/v1/cloud/save", Save(20, 1), player.token);
    ASSERT_EQ(onBase.status, 200) << onBase.raw;
    EXPECT_EQ(onBase.body, json({{"saved", 1}, {"revision", 2}}));

    auto stale = server.Post("/v1/cloud/save", Save(99, 1), player.token);
    EXPECT_EQ(stale.status, 409) << stale.raw;
    EXPECT_EQ(stale.Code(), "conflict");
    EXPECT_EQ(stale.body["error"]["revision"], 2);
    auto keyed = server.Post("/v1/cloud/load", {{"keys", {"Coins"}}}, player.token);
    EXPECT_EQ(keyed.body, json({{"values", {{"Coins", "20"}}}, {"revision", 2}}));

    // The server's own stamp is not a save: a client's base stays current after it.
    server.Post("/v1/functions/SetSyncTimestamp", json::object(), player.token);
    EXPECT_EQ(revision(), 2);
    EXPECT_EQ(server.Post("/v1/cloud/save", Save(30, 2), player.token).status, 200);

    // Each player has a revision of their own; a load of no keys still says where it stands.
    auto other = server.SignIn("sam");
    EXPECT_EQ(server.Post("/v1/cloud/load", {{"keys", json::array()}}, other.token).body,
              json({{"values", json::object()}, {"revision", 0}}));
}

TEST(CloudRevision, ARepeatedSaveIdIsAnsweredAsTheFirstTimeAndWritesNothingAgain) {
    ServerSettings longSessions;
    longSessions.tokenLifetimeSeconds = 30 * 24 * 3600;
    TestServer server("", true, longSessions);
    auto player = server.SignIn("tess");
    auto coins = [&] { return server.Get("/v1/cloud/all", player.token).body["values"]["Coins"]; };

    EXPECT_EQ(server.Post("/v1/cloud/save", Save(5, 0, "first"), player.token).body["revision"], 1);
    server.Post("/v1/cloud/save", Save(7), player.token);  // another device, revision 2
    // The first save's answer was lost and it is retried as it was: the same answer, no write.
    auto again = server.Post("/v1/cloud/save", Save(5, 0, "first"), player.token);
    EXPECT_EQ(again.status, 200) << again.raw;
    EXPECT_EQ(again.body, json({{"saved", 1}, {"revision", 1}}));
    EXPECT_EQ(coins(), "7");

    // A conflict is remembered too, and a later write cannot turn its repeat into a write.
    EXPECT_EQ(server.Post("/v1/cloud/save", Save(6, 1, "late"), player.token).status, 409);
    server.Post("/v1/cloud/save", Save(8), player.token);  // revision 3
    auto lateAgain = server.Post("/v1/cloud/save", Save(6, 3, "late"), player.token);
    EXPECT_EQ(lateAgain.status, 409);
    EXPECT_EQ(lateAgain.body["error"]["revision"], 2);
    EXPECT_EQ(coins(), "8");

    // Ids belong to their player.
    auto other = server.SignIn("uma");
    EXPECT_EQ(server.Post("/v1/cloud/save", Save(1, 0, "first"), other.token).status, 200);

    // Ids are remembered for a week; a sign-in purges older ones, after which the id is new.
    server.now += 8 * 86'400'000LL;
    server.SignIn("vera");
    auto afterWeek = server.Post("/v1/cloud/save", Save(5, 0, "first"), player.token);
    EXPECT_EQ(afterWeek.status, 409) << afterWeek.raw;
    EXPECT_EQ(afterWeek.body["error"]["revision"], 3);
}

TEST(CloudRevision, MalformedBaseRevisionsAndSaveIdsAreRefusedAndWriteNothing) {
    TestServer server;
    auto player = server.SignIn("will");
    const std::pair<const char*, json> cases[] = {
        {"base as text", {{"baseRevision", "1"}}},
        {"fractional base", {{"baseRevision", 1.5}}},
        {"base beyond 64 bits", {{"baseRevision", 18446744073709551615ULL}}},
        {"empty save id", {{"saveId", ""}}},
        {"save id as number", {{"saveId", 12}}},
        {"save id with a slash", {{"saveId", "a/b"}}},
        {"save id of 65", {{"saveId", std::string(65, 'a')}}},
    };
    for (const auto& [what, extra] : cases) {
        json body = Save(1);
        body.update(extra);
        auto reply = server.Post("/v1/cloud/save", body, player.token);
        EXPECT_EQ(reply.status, 400) << what << ": " << reply.raw;
        EXPECT_EQ(reply.Code(), "bad_request") << what;
    }
    auto all = server.Get("/v1/cloud/all", player.token);
    EXPECT_EQ(all.body, json({{"values", json::object()}, {"revision", 0}}));
    // The longest id and the whole alphabet of ids are accepted.
    EXPECT_EQ(server.Post("/v1/cloud/save", Save(1, 0, std::string(64, 'z')), player.token).status,
              200);
    EXPECT_EQ(server.Post("/v1/cloud/save", Save(1, 1, "Az09_-"), player.token).status, 200);
}

TEST(CloudRevision, ParallelSavesOnOneBaseWriteExactlyOne) {
    TestServer server;
    auto player = server.SignIn("xena");
    RaceConditionalSaves({server.Url("/v1/cloud/save")}, server.Url("/v1/cloud/all"), player.token,
                         5, 12);
}

TEST(ServerFunctions, ADailyClaimIdIsAnsweredTheSameEveryTime) {
    ServerSettings longSessions;
    longSessions.tokenLifetimeSeconds = 30 * 24 * 3600;
    TestServer server("", true, longSessions);
    auto player = server.SignIn("yuri");
    auto claim = [&](const json& body) {
        return server.Post("/v1/functions/GetDailyReward", body, player.token)
            .body.value("result", "?");
    };
    // Parallel repeats of one claim (a retry racing its lost original) all get the day's answer.
    std::vector<std::string> results(8);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&] { result = claim({{"claimId", "day-1"}}); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(std::count(results.begin(), results.end(), "1"), 8);
    EXPECT_EQ(claim({{"claimId", "day-1-other"}}), "0");
    EXPECT_EQ(claim(json::object()), "0");

    server.now += 86'400'000;
    EXPECT_EQ(claim({{"claimId", "day-2"}}), "2");
    EXPECT_EQ(claim({{"claimId", "day-1"}}), "1");  // yesterday's claim keeps its answer
    EXPECT_EQ(claim({{"claimId", "day-2"}}), "2");

    auto bad =
        server.Post("/v1/functions/GetDailyReward", {{"claimId", "no spaces"}}, player.token);
    EXPECT_EQ(bad.status, 400) << bad.raw;
    EXPECT_EQ(bad.Code(), "bad_request");
}

}  // namespace
}  // namespace wg::server::test
