// The cloud store, the server functions and analytics through real HTTP against a real SQLite file.
#include <thread>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

// Drives the server's JSON routes as a signed-in player and checks both the answer and what is
// stored afterwards. Each test starts its own TestServer, signs in for a token and sends that
// token with its calls, so tests share no state. Entry builds one element of a save's `entries`;
// its value is free JSON, which lets a test pair a type with a value that doesn't fit it. Tests
// about time set `server.now` before a call, and later calls in a test often depend on what
// earlier ones stored.
json Entry(const std::string& key, const std::string& type, json value) {
    return {{"key", key}, {"type", type}, {"value", value}};
}

TEST(CloudApi, SavedValuesLoadBackAsTheirJsonText) {
    TestServer server;
    auto player = server.SignIn("alice");
    auto save =
        server.Post("/v1/cloud/save",
                    {{"entries",
                      {Entry("Coins", "int", 125), Entry("Volume", "float", 0.5),
                       Entry("Pi", "float", 3.14159265), Entry("CurrentSkin", "string", "Bunny_M"),
                       Entry("Quote", "string", "say \"hi\"")}}},
                    player.token);
    ASSERT_EQ(save.status, 200) << save.raw;
    EXPECT_EQ(save.body["saved"], 5);

    auto all = server.Get("/v1/cloud/all", player.token);
    ASSERT_EQ(all.status, 200) << all.raw;
    // A string comes back with its quotes and escapes, a number without quotes. Pi is sent with
    // nine significant digits and returns as 3.1415927, the precision of a 32-bit float.
    EXPECT_EQ(all.body["values"], json({{"Coins", "125"},
                                        {"Volume", "0.5"},
                                        {"Pi", "3.1415927"},
                                        {"CurrentSkin", "\"Bunny_M\""},
                                        {"Quote", R"("say \"hi\"")"}}));

    // Keys without a value are absent; a later save replaces a value and its type.
    server.Post("/v1/cloud/save", {{"entries", {Entry("Coins", "string", "many")}}}, player.token);
    // `playerDataId` was never saved, so the reply leaves it out instead of holding a null. The
    // quotes around many show that the type changed along with the value.
    auto some = server.Post("/v1/cloud/load", {{"keys", {"Coins", "playerDataId"}}}, player.token);
    ASSERT_EQ(some.status, 200) << some.raw;
    EXPECT_EQ(some.body["values"], json({{"Coins", "\"many\""}}));
}

TEST(CloudApi, ARefusedBatchNamesEveryBadEntryAndWritesNothing) {
    TestServer server;
    auto player = server.SignIn("bob");
    json tooMany = json::array();
    // Every entry here is valid by itself. Only the count, one over the limit of 20, is wrong, so
    // the refusal carries a single detail for the whole batch.
    for (int i = 0; i < 21; ++i)
        tooMany.push_back(Entry("K" + std::to_string(i), "int", i));
    struct Case {
        const char* what;
        json entries;
        // Expected size of `error.details`: one for each bad entry, or one when the batch size
        // itself is wrong.
        size_t details;
    };
    // Limits are tried one step outside: 2147483648 is the largest 32-bit int plus one, and 4097
    // characters and a key of 129 each exceed the accepted length by one. 1e39 is above the
    // largest 32-bit float, about 3.4e38. The last case fails in three ways: an empty key, text as
    // an int, and an entry with neither type nor value.
    const Case cases[] = {
        {"21 entries", tooMany, 1},
        {"no entries", json::array(), 1},
        {"bad key and a good one", {Entry("has space", "int", 1), Entry("Good", "int", 1)}, 1},
        {"int beyond 32 bits", {Entry("A", "int", 2147483648LL)}, 1},
        {"int below 32 bits", {Entry("A", "int", -2147483649LL)}, 1},
        {"fraction as int", {Entry("A", "int", 1.5)}, 1},
        {"float beyond range", {Entry("A", "float", 1e39)}, 1},
        {"text as float", {Entry("A", "float", "0.5")}, 1},
        {"unknown type", {Entry("A", "double", 1)}, 1},
        {"overlong text", {Entry("A", "string", std::string(4097, 'x'))}, 1},
        {"overlong key", {Entry(std::string(129, 'k'), "int", 1)}, 1},
        {"three bad entries", {Entry("", "int", 1), Entry("B", "int", "x"), json{{"key", "C"}}}, 3},
    };
    for (const auto& c : cases) {
        auto reply = server.Post("/v1/cloud/save", {{"entries", c.entries}}, player.token);
        EXPECT_EQ(reply.status, 400) << c.what << ": " << reply.raw;
        EXPECT_EQ(reply.Code(), "validation_failed") << c.what;
        EXPECT_EQ(reply.body["error"]["details"].size(), c.details) << c.what << ": " << reply.raw;
    }
    // All cases used the same player, so one look covers them all. `Good` would show up here if
    // the valid half of a mixed batch were written.
    EXPECT_EQ(server.Get("/v1/cloud/all", player.token).body["values"], json::object());

    // The limits themselves are accepted.
    json twenty = json::array();
    for (int i = 0; i < 20; ++i)
        twenty.push_back(
            Entry("K" + std::to_string(i), "int", i == 0 ? -2147483648LL : 2147483647));
    // Replaces the last entry instead of adding one, so the batch stays at 20 while also carrying
    // the longest key and the longest text.
    twenty[19] = Entry(std::string(128, 'k'), "string", std::string(4096, 'x'));
    EXPECT_EQ(server.Post("/v1/cloud/save", {{"entries", twenty}}, player.token).status, 200);
}

TEST(CloudApi, MalformedAndOversizedBodiesAreRefused) {
    TestServer server;
    auto player = server.SignIn("carol");
    struct Case {
        std::string body;
        long status;
        const char* code;
    };
    // A body that isn't a JSON object with `entries` is a bad_request; `entries` of the wrong type
    // is a validation failure. The oversized body is also broken JSON, so its 413 shows that size
    // is judged ahead of syntax.
    const Case cases[] = {
        {"{not json", 400, "bad_request"},
        {"[1, 2]", 400, "bad_request"},
        {"{}", 400, "bad_request"},
        {R"({"entries": "Coins"})", 400, "validation_failed"},
        {"\xff\xfe{}", 400, "bad_request"},
        {std::string(ServerSettings{}.maxBodyBytes + 1, '['), 413, "too_large"},
    };
    for (const auto& c : cases) {
        // Sends the raw text through Http, since a body built as a json value could not be
        // malformed.
        auto reply = Http("POST", server.Url("/v1/cloud/save"), c.body, player.token);
        EXPECT_EQ(reply.status, c.status) << c.body.substr(0, 20) << ": " << reply.raw;
        EXPECT_EQ(reply.Code(), c.code) << c.body.substr(0, 20);
    }
    // One bad key refuses the whole load, although `ok` is acceptable.
    auto keys = server.Post("/v1/cloud/load", {{"keys", {"ok", "no way"}}}, player.token);
    EXPECT_EQ(keys.Code(), "validation_failed") << keys.raw;
    EXPECT_EQ(server.Get("/v1/nowhere").Code(), "not_found");
    EXPECT_EQ(server.Post("/v1/functions/Nope", json::object(), player.token).Code(), "not_found");
}

TEST(ServerFunctions, SetSyncTimestampStoresTheServerTime) {
    TestServer server;
    auto player = server.SignIn("dave");
    server.now = 1'777'000'000'123;
    auto reply = server.Post("/v1/functions/SetSyncTimestamp", json::object(), player.token);
    ASSERT_EQ(reply.status, 200) << reply.raw;
    EXPECT_EQ(reply.body["result"], "1777000000123");
    // The stored stamp has no quotes, so it is held as a number, and it is larger than the 32 bits
    // a client's int may have.
    auto stored = server.Post("/v1/cloud/load", {{"keys", {"timestamp"}}}, player.token);
    EXPECT_EQ(stored.body["values"]["timestamp"], "1777000000123");
}

TEST(ServerFunctions, DailyRewardCountsConsecutiveUtcDays) {
    ServerSettings longSessions;
    // One token is used while the clock moves ten days ahead, so the session must outlast that.
    longSessions.tokenLifetimeSeconds = 365 * 24 * 3600;
    TestServer server("", true, longSessions);
    auto player = server.SignIn("erin");
    auto claim = [&](int64_t day, int64_t msIntoDay = 43'200'000) {
        // The integer division drops the time of day from START_MS, so `day` counts from a UTC
        // midnight; the default adds 12 hours, which is noon. Each claim changes the stored
        // streak, so calls must go forward in time.
        server.now = (TestServer::START_MS / 86'400'000 + day) * 86'400'000 + msIntoDay;
        return server.Post("/v1/functions/GetDailyReward", json::object(), player.token)
            .body.value("result", "?");
    };
    // day offset → expected answer
    const std::pair<int64_t, const char*> steps[] = {
        {0, "1"}, {0, "0"}, {1, "2"}, {2, "3"},
        {3, "4"}, {4, "5"}, {5, "5"},  // capped at the popup's last day
        {7, "1"},                      // a missed day starts again
        {8, "2"},
    };
    // The order matters: the second claim on day 0 gets "0" because the first was paid, and day 7
    // gets "1" because day 6 was skipped.
    for (auto [day, expected] : steps)
        EXPECT_EQ(claim(day), expected) << "day " << day;
    // The day turns at midnight UTC, to the millisecond.
    EXPECT_EQ(claim(9, 0), "3");
    // The last millisecond of day 9 still belongs to the day already paid. One millisecond later
    // day 10 begins and the streak goes from 3 to 4.
    EXPECT_EQ(claim(9, 86'399'999), "0");
    EXPECT_EQ(claim(10, 0), "4");
}

TEST(ServerFunctions, ParallelDailyClaimsPayOnce) {
    TestServer server;
    auto player = server.SignIn("frank");
    // Sized before the threads start, so each thread writes its own element without a lock and no
    // element moves.
    std::vector<std::string> results(12);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        threads.emplace_back([&] {
            result = server.Post("/v1/functions/GetDailyReward", json::object(), player.token)
                         .body.value("result", "?");
        });
    }
    for (auto& t : threads)
        t.join();
    // One "1" and eleven "0" make up all 12 results, so a failed call, which would leave "?",
    // fails the test too.
    EXPECT_EQ(std::count(results.begin(), results.end(), "1"), 1);
    EXPECT_EQ(std::count(results.begin(), results.end(), "0"), 11);
}

TEST(Analytics, EventsAreStoredAndCounted) {
    TestServer server;
    auto player = server.SignIn("gina");
    auto other = server.SignIn("hank");
    json events = {{{"name", "ad_start"}, {"network", "AdMob"}, {"rewarded", false}},
                   {{"name", "ad_complete"}, {"network", "AdMob"}, {"rewarded", false}},
                   {{"name", "ad_start"}, {"network", "AdMob"}, {"rewarded", false}},
                   {{"name", "ad_start"}, {"network", "Chartboost"}, {"rewarded", true}}};
    auto sent = server.Post("/v1/analytics/events", {{"events", events}}, player.token);
    ASSERT_EQ(sent.status, 200) << sent.raw;
    EXPECT_EQ(sent.body["accepted"], 4);
    // A second player sends an `ad_start` as well; the first player's count must stay at 2, as
    // counts are kept per player.
    server.Post("/v1/analytics/events", {{"events", {events[0]}}}, other.token);

    auto counts = server.Get("/v1/analytics/counts", player.token);
    // Events are grouped by name, network and rewarded. JSON arrays compare in order, so the
    // sorting by name and then network is checked too.
    EXPECT_EQ(counts.body["counts"], json::parse(R"([
        {"name":"ad_complete","network":"AdMob","rewarded":false,"count":1},
        {"name":"ad_start","network":"AdMob","rewarded":false,"count":2},
        {"name":"ad_start","network":"Chartboost","rewarded":true,"count":1}])"));

    auto bad =
        server.Post("/v1/analytics/events",
                    {{"events", {{{"name", "ad_click"}, {"network", "AdMob"}}}}}, player.token);
    EXPECT_EQ(bad.Code(), "validation_failed");
}

}  // namespace
}  // namespace wg::server::test
