// Allowances and quotas: past each one the server answers 429 with Retry-After, the allowance
// comes back with time, and one client or player using it up leaves the others theirs. Also what
// operators read: readiness and the metrics.
#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

constexpr int64_t SECOND_MS = 1000;

// An absent or non-numeric Retry-After makes atoll return 0, so it fails the last check as a zero
// wait would.
void ExpectTooMany(const HttpReply& reply, const std::string& what) {
    EXPECT_EQ(reply.status, 429) << what << ": " << reply.raw;
    EXPECT_EQ(reply.Code(), "too_many_requests") << what;
    EXPECT_GT(std::atoll(reply.Header("Retry-After").c_str()), 0) << what << "\n" << reply.headers;
}

HttpReply SignInWith(const TestServer& server, const std::string& code) {
    return server.Post("/v1/auth/signin", {{"provider", "googleplay"}, {"code", code}});
}

// signinsPerMinute limits /v1/dev/code too, counted apart from the sign-ins. Past the limit the
// answer holds no code, and the default turns that into an empty string instead of an exception,
// so the sign-in that follows is still sent.
std::string CodeFor(const TestServer& server, const std::string& account) {
    return server.Post("/v1/dev/code", {{"account", account}}).body.value("code", "");
}

TEST(Allowances, SignInsAndRefusedSignInsPerAddress) {
    ServerSettings settings;
    settings.signinsPerMinute = 3;
    settings.refusedSigninsPerMinute = 2;
    TestServer server("", true, settings);
    // Three different accounts from one address: the limit follows the address, not the account.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SignInWith(server, CodeFor(server, "a" + std::to_string(i))).status, 200) << i;
    ExpectTooMany(SignInWith(server, CodeFor(server, "a3")), "a fourth sign-in in a minute");
    server.now += 20 * SECOND_MS;  // a third of a minute brings one back
    // Three a minute is one every 20 seconds, so exactly one sign-in is back.
    EXPECT_EQ(SignInWith(server, CodeFor(server, "a3")).status, 200);

    server.now += 60 * SECOND_MS;
    const std::string wrong(32, 'a');
    EXPECT_EQ(SignInWith(server, wrong).Code(), "signin_refused");
    EXPECT_EQ(SignInWith(server, wrong).Code(), "signin_refused");
    // The refusals used up their own limit of 2. At most two of the three sign-ins were spent
    // since the full minute's refill, so the refusals are what blocks this one.
    ExpectTooMany(SignInWith(server, CodeFor(server, "b")), "even a good code, after two refused");
    server.now += 30 * SECOND_MS;
    // Two refusals a minute means one comes back every 30 seconds.
    EXPECT_EQ(SignInWith(server, CodeFor(server, "b")).status, 200);
}

TEST(Allowances, SavesAndAnalyticsPerPlayer) {
    ServerSettings settings;
    settings.writesPerMinute = 4;
    // High enough that only the events-per-day limit can refuse a batch here.
    settings.analyticsBatchesPerMinute = 100;
    settings.analyticsEventsPerDay = 150;
    TestServer server("", true, settings);
    auto busy = server.SignIn("busy");
    auto calm = server.SignIn("calm");
    json save = {{"entries", {{{"key", "Coins"}, {"type", "int"}, {"value", 1}}}}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.Post("/v1/cloud/save", save, busy.token).status, 200) << i;
    // Storing the sync timestamp is a write as well: 3 saves and this one use up the 4.
    EXPECT_EQ(server.Post("/v1/functions/SetSyncTimestamp", json::object(), busy.token).status,
              200);
    ExpectTooMany(server.Post("/v1/cloud/save", save, busy.token), "a fifth write");
    EXPECT_EQ(server.Post("/v1/cloud/save", save, calm.token).status, 200) << "another player";
    EXPECT_EQ(server.Get("/v1/cloud/all", busy.token).status, 200) << "loads are not writes";

    auto batch = [](size_t events) {
        json list = json::array();
        for (size_t i = 0; i < events; ++i)
            list.push_back({{"name", "ad_start"}, {"network", "AdMob"}, {"rewarded", false}});
        return json{{"events", list}};
    };
    EXPECT_EQ(server.Post("/v1/analytics/events", batch(100), busy.token).status, 200);
    // 100 + 60 would pass 150, so the whole batch is refused and none of it counted; the 50 that
    // follow then fit exactly.
    ExpectTooMany(server.Post("/v1/analytics/events", batch(60), busy.token),
                  "past the day's events");
    EXPECT_EQ(server.Post("/v1/analytics/events", batch(50), busy.token).status, 200)
        << "what still fits in the day";
    EXPECT_EQ(server.Post("/v1/analytics/events", batch(100), calm.token).status, 200);
    server.now += 24 * 3600 * SECOND_MS;
    EXPECT_EQ(server.Post("/v1/analytics/events", batch(60), busy.token).status, 200)
        << "a new day";
    auto counts = server.Get("/v1/analytics/counts", busy.token);
    // 100 + 50 + 60 from busy make 210. The refused 60 and calm's 100 are not in it, so the counts
    // cover the caller's own events.
    EXPECT_EQ(counts.body["counts"][0].value("count", 0), 210) << counts.raw;
}

TEST(Allowances, APlayersCloudStoreIsCappedInKeysAndBytes) {
    ServerSettings settings;
    settings.cloudKeysPerPlayer = 3;
    settings.cloudBytesPerPlayer = 2048;
    TestServer server("", true, settings);
    auto full = server.SignIn("hoarder");
    auto other = server.SignIn("other");
    // Derives the entry's type from the value, so one helper saves both strings and ints.
    auto save = [&](const Player& player, const char* key, json value) {
        json entry = {
            {"key", key}, {"type", value.is_string() ? "string" : "int"}, {"value", value}};
        return server.Post("/v1/cloud/save", {{"entries", {entry}}}, player.token);
    };
    for (const char* key : {"A", "B", "C"})
        EXPECT_EQ(save(full, key, 1).status, 200) << key;
    auto refused = save(full, "D", 1);
    // 413 and not 429, since waiting alone does not make room.
    EXPECT_EQ(refused.status, 413) << refused.raw;
    EXPECT_EQ(refused.Code(), "quota_exceeded");
    EXPECT_EQ(save(full, "A", 2).status, 200) << "rewriting a key adds none";
    EXPECT_EQ(save(full, "B", std::string(1900, 'x')).status, 200);
    // 1900 + 200 characters are 2100, past 2048 before anything else is counted.
    EXPECT_EQ(save(full, "C", std::string(200, 'x')).Code(), "quota_exceeded") << "past the bytes";
    EXPECT_EQ(save(full, "B", "short").status, 200) << "a smaller value frees its bytes";
    // With B down to 5 characters the same 200 now fit.
    EXPECT_EQ(save(full, "C", std::string(200, 'x')).status, 200);
    EXPECT_EQ(save(other, "D", 1).status, 200) << "another player's store is their own";
    auto all = server.Get("/v1/cloud/all", full.token).body["values"];
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all.value("A", ""), "2");
}

TEST(Allowances, ASignInPastTheSessionCapRevokesTheOldest) {
    ServerSettings settings;
    settings.sessionsPerPlayer = 2;
    TestServer server("", true, settings);
    std::vector<Player> sessions;
    for (int i = 0; i < 3; ++i) {
        sessions.push_back(server.SignIn("many-devices"));
        // Gives the sessions different start times, so that which one is oldest is beyond doubt.
        server.now += SECOND_MS;
    }
    EXPECT_EQ(server.Get("/v1/cloud/all", sessions[0].token).Code(), "unauthenticated");
    EXPECT_EQ(server.Get("/v1/cloud/all", sessions[1].token).status, 200);
    EXPECT_EQ(server.Get("/v1/cloud/all", sessions[2].token).status, 200);
}

TEST(Operations, ReadinessAndMetrics) {
    ServerSettings settings;
    // With one write a minute, the first save gives a 200 and the second a 429 for the counters
    // below.
    settings.writesPerMinute = 1;
    TestServer server("", true, settings);
    EXPECT_EQ(server.Get("/v1/ready").body.value("status", ""), "ready");
    auto player = server.SignIn("counted");
    json save = {{"entries", {{{"key", "Coins"}, {"type", "int"}, {"value", 1}}}}};
    server.Post("/v1/cloud/save", save, player.token);
    server.Post("/v1/cloud/save", save, player.token);  // over the allowance
    // A path that matches no route is counted under the label none, with status 404.
    server.Get("/v1/nowhere");

    auto metrics = server.Get("/metrics");
    ASSERT_EQ(metrics.status, 200);
    // rfind from position 0 finds only a match at the very start, so this is a prefix test that
    // lets a charset follow.
    EXPECT_EQ(metrics.Header("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
    // Each expected line is searched with its newline, so a count of 1 does not match 12. The
    // duration count is 2 because the 429 is timed as well, and the +Inf bucket of a Prometheus
    // histogram equals that count.
    for (const char* line : {
             R"(wordgame_requests_total{route="/v1/cloud/save",status="200"} 1)",
             R"(wordgame_requests_total{route="/v1/cloud/save",status="429"} 1)",
             R"(wordgame_requests_total{route="none",status="404"} 1)",
             R"(wordgame_request_duration_seconds_count{route="/v1/cloud/save"} 2)",
             R"(wordgame_request_duration_seconds_bucket{route="/v1/cloud/save",le="+Inf"} 2)",
             "wordgame_rate_limited_total 1",
             "wordgame_database_errors_total 0",
             "wordgame_queue_depth 0",
             "# TYPE wordgame_request_duration_seconds histogram",
         })
        EXPECT_NE(metrics.raw.find(std::string(line) + "\n"), std::string::npos) << line << "\n"
                                                                                 << metrics.raw;
    // The connection asking is open while it asks.
    EXPECT_EQ(metrics.raw.find("wordgame_open_connections 0\n"), std::string::npos);
}

}  // namespace
}  // namespace wg::server::test
