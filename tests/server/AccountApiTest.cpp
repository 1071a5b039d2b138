// Accounts and sessions over HTTP: who may call what, and what the log may show.
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "server/auth/TokenCrypto.h"
#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

// The innermost braces hold the entry's pairs and the next ones an array around them:
// nlohmann::json turns a list of string-keyed pairs into an object and other lists into arrays, so
// entries holds one object.
json Save(const std::string& key, int value) {
    return {{"entries", {{{"key", key}, {"type", "int"}, {"value", value}}}}};
}

TEST(AccountApi, OneAccountIsOnePlayerAndEachPlayerSeesOnlyTheirOwnData) {
    TestServer server;
    auto alice = server.SignIn("alice");
    auto again = server.SignIn("alice");
    auto bob = server.SignIn("bob");
    EXPECT_EQ(alice.id.size(), 32u);
    EXPECT_EQ(alice.id, again.id);
    EXPECT_NE(alice.token, again.token);
    EXPECT_NE(alice.id, bob.id);

    server.Post("/v1/cloud/save", Save("Coins", 10), alice.token);
    server.Post("/v1/cloud/save", Save("Coins", 99), bob.token);
    // Reads through the second session what the first one saved. Values come back as text, 10 as
    // "10", and comparing the whole object also shows that bob's 99 is not mixed in.
    EXPECT_EQ(server.Get("/v1/cloud/all", again.token).body["values"], json({{"Coins", "10"}}));
    EXPECT_EQ(server.Get("/v1/cloud/all", bob.token).body["values"], json({{"Coins", "99"}}));
}

TEST(AccountApi, CallersWithoutAValidSessionAreRefused) {
    TestServer server;
    auto player = server.SignIn("carol");
    // Three sessions of one player, as each token meets its own end: one is altered, one is left
    // to expire and one is signed out.
    auto expiring = server.SignIn("carol");
    auto leaving = server.SignIn("carol");
    EXPECT_EQ(server.Post("/v1/auth/signout", json::object(), leaving.token).status, 200);

    std::string forged = RandomHex(32);
    std::string tampered = player.token;
    // Changes the first character for certain: an a becomes b, anything else becomes a, so the
    // token keeps its length and still differs.
    tampered[0] = tampered[0] == 'a' ? 'b' : 'a';
    struct Route {
        const char* method;
        const char* path;
        json body;
    };
    const Route routes[] = {
        {"GET", "/v1/cloud/all", nullptr},
        {"POST", "/v1/cloud/load", {{"keys", {"Coins"}}}},
        {"POST", "/v1/cloud/save", Save("Coins", 1)},
        {"POST", "/v1/functions/GetDailyReward", json::object()},
        {"POST", "/v1/functions/SetSyncTimestamp", json::object()},
        {"POST", "/v1/analytics/events", {{"events", json::array()}}},
        {"GET", "/v1/analytics/counts", nullptr},
        {"POST", "/v1/auth/signout", json::object()},
    };
    const std::pair<std::string, const char*> callers[] = {
        {"", "unauthenticated"},
        {forged, "unauthenticated"},
        {tampered, "unauthenticated"},
        {"not-a-token", "unauthenticated"},
        {leaving.token, "unauthenticated"},  // signed out
    };
    // Eight routes times five callers make 40 requests, each of which must end in 401.
    for (const auto& route : routes) {
        // Dumping a null json would send the text null, so a null body becomes an empty string
        // instead.
        std::string body = route.body.is_null() ? "" : route.body.dump();
        for (const auto& [token, code] : callers) {
            auto reply = Http(route.method, server.Url(route.path), body, token);
            EXPECT_EQ(reply.status, 401) << route.path << " with '" << token << "'";
            EXPECT_EQ(reply.Code(), code) << route.path << " with '" << token << "'";
        }
    }
    // Expiry: the client maps this code to the session-expired notification.
    server.now += 7LL * 24 * 3600 * 1000;
    // The clock now stands 604,800,000 ms, seven days, past this sign-in. An outlived session gets
    // a code of its own, unlike the unauthenticated of the unknown and signed-out tokens above.
    auto expired = server.Get("/v1/cloud/all", expiring.token);
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.Code(), "session_expired");
    // Nothing was written by any refused call.
    auto fresh = server.SignIn("carol");
    // The new session belongs to the same player, so a Coins entry from one of the refused saves
    // would show up here.
    EXPECT_EQ(server.Get("/v1/cloud/all", fresh.token).body["values"], json::object());
}

TEST(AccountApi, SignInRefusesBadCredentials) {
    TestServer server;
    auto code = server.Post("/v1/dev/code", {{"account", "dan"}}).body["code"].get<std::string>();
    auto signIn = [&](json body) { return server.Post("/v1/auth/signin", body); };
    // The first use spends the code, which is why the identical request after it is refused.
    EXPECT_EQ(signIn({{"provider", "googleplay"}, {"code", code}}).status, 200);
    // One-time: the same code again, an invented one, a malformed one.
    EXPECT_EQ(signIn({{"provider", "googleplay"}, {"code", code}}).Code(), "signin_refused");
    EXPECT_EQ(signIn({{"provider", "googleplay"}, {"code", RandomHex(16)}}).Code(),
              "signin_refused");
    EXPECT_EQ(signIn({{"provider", "googleplay"}, {"code", "' OR 1=1 --"}}).Code(),
              "signin_refused");
    EXPECT_EQ(signIn({{"provider", "apple"}, {"identityToken", "a.b.c"}}).Code(), "signin_refused");
    // Unknown providers and absent fields are faulty requests, bad_request; well-formed requests
    // with a worthless credential get signin_refused.
    EXPECT_EQ(signIn({{"provider", "facebook"}, {"code", code}}).Code(), "bad_request");
    EXPECT_EQ(signIn({{"provider", "googleplay"}}).Code(), "bad_request");

    // A code not used within its lifetime expires.
    auto late = server.Post("/v1/dev/code", {{"account", "dan"}}).body["code"].get<std::string>();
    server.now += 6 * 60 * 1000;
    EXPECT_EQ(signIn({{"provider", "googleplay"}, {"code", late}}).Code(), "signin_refused");

    // The development Apple-style token signs the same account in as its own player.
    server.now = TestServer::START_MS;
    auto token = server.Post("/v1/dev/apple-token", {{"account", "dan"}})
                     .body["identityToken"]
                     .get<std::string>();
    auto apple = signIn({{"provider", "apple"}, {"identityToken", token}});
    EXPECT_EQ(apple.status, 200) << apple.raw;
    EXPECT_EQ(server.Post("/v1/dev/code", {{"account", "no/slashes"}}).Code(), "bad_request");
}

TEST(AccountApi, TheDevelopmentIdentityIsOffUnlessEnabled) {
    TestServer server("", /*developmentIdentity=*/false);
    EXPECT_EQ(server.Post("/v1/dev/code", {{"account", "eve"}}).Code(), "forbidden");
    EXPECT_EQ(server.Post("/v1/dev/apple-token", {{"account", "eve"}}).Code(), "forbidden");
    // The sign-in route itself stays open with the development identity off, so an invented code
    // is refused as usual rather than forbidden.
    EXPECT_EQ(server.Post("/v1/auth/signin", {{"provider", "googleplay"}, {"code", RandomHex(16)}})
                  .Code(),
              "signin_refused");
    EXPECT_EQ(server.Get("/v1/health").body["status"], "ok");
}

// Keeps each log line for the test to search. Write locks because server threads may log at the
// same time; the test reads lines without the lock, after the server has stopped.
class RecordingSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view line) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(AccountApi, EachRequestLogsOneLineWithoutTokensCodesOrValues) {
    RecordingSink sink;
    // The sink is a local of this test, so the previous one has to be put back before the test
    // returns.
    LogSink* previous = Log::SetSink(&sink);
    std::string code, token;
    HttpReply refused;
    {
        // The block ends the server's life before the sink is swapped back and read; the strings
        // and the reply above outlive it.
        TestServer server;
        code = server.Post("/v1/dev/code", {{"account", "fay"}}).body["code"].get<std::string>();
        auto signin = server.Post("/v1/auth/signin", {{"provider", "googleplay"}, {"code", code}});
        token = signin.body["sessionToken"];
        server.Post("/v1/cloud/save",
                    {{"entries", {{{"key", "Secret"}, {"type", "string"}, {"value", "hunter2"}}}}},
                    token);
        server.Get("/v1/cloud/all", token);
        refused = server.Get("/v1/cloud/all", RandomHex(32));
    }  // stopping the server waits for the last log line
    Log::SetSink(previous);
    size_t requestLines = 0;
    for (const auto& line : sink.lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(code), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        if (line.find(" /v1/") != std::string::npos) ++requestLines;
    }
    // The five are the code, the sign-in, the save, the load and the refused load.
    EXPECT_EQ(requestLines, 5u);
    EXPECT_TRUE(std::any_of(sink.lines.begin(), sink.lines.end(), [](const std::string& l) {
        return l.find("POST /v1/cloud/save 200") != std::string::npos;
    }));
    // The error answer names its request, and so does the request's log line.
    const std::string requestId = refused.body["error"].value("requestId", "");
    ASSERT_FALSE(requestId.empty()) << refused.raw;
    // The id ties three places together: the error body, the X-Request-Id header and the log line,
    // where it stands right before the method.
    EXPECT_EQ(refused.Header("X-Request-Id"), requestId);
    EXPECT_TRUE(std::any_of(sink.lines.begin(), sink.lines.end(), [&](const std::string& l) {
        return l.find(requestId + " GET /v1/cloud/all 401") != std::string::npos;
    }));
}

}  // namespace
}  // namespace wg::server::test
