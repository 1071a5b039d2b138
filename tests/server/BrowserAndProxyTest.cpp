// What the server tells browsers (CORS) and whom it believes about a client's address
// (X-Forwarded-For), driven through libcurl as a browser's requests and a proxy's would arrive.
#include <gtest/gtest.h>

#include "server/net/ClientAddress.h"
#include "tests/server/RawClient.h"
#include "tests/server/ServerFixture.h"

namespace wg::server::test {
namespace {

constexpr const char* GAME_ORIGIN = "https://play.example.org";

ServerSettings WithOrigins(std::vector<std::string> origins) {
    ServerSettings settings;
    settings.allowedOrigins = std::move(origins);
    return settings;
}

// The request a browser sends by itself before a cross-origin call with an Authorization header.
HttpReply Preflight(const TestServer& server, const std::string& origin) {
    return Http("OPTIONS", server.Url("/v1/cloud/all"), "", "", 15000,
                {"Origin: " + origin, "Access-Control-Request-Method: GET",
                 "Access-Control-Request-Headers: authorization"});
}

TEST(Cors, PreflightOfAnAllowedOriginNamesMethodsHeadersAndAge) {
    TestServer server("", true, WithOrigins({"http://localhost:8000", GAME_ORIGIN}));
    auto reply = Preflight(server, GAME_ORIGIN);
    EXPECT_EQ(reply.status, 204) << reply.raw;
    // With two origins configured, the answer names just the one that asked.
    EXPECT_EQ(reply.Header("Access-Control-Allow-Origin"), GAME_ORIGIN);
    // Tells caches that the answer depends on the asking origin, so they do not reuse it for
    // another.
    EXPECT_EQ(reply.Header("Vary"), "Origin");
    EXPECT_EQ(reply.Header("Access-Control-Allow-Methods"), "GET, POST");
    EXPECT_EQ(reply.Header("Access-Control-Allow-Headers"), "Authorization, Content-Type");
    EXPECT_EQ(reply.Header("Access-Control-Max-Age"), "600");
    EXPECT_EQ(reply.Header("Access-Control-Allow-Credentials"), "");
}

TEST(Cors, OtherOriginsAndLookAlikesGetNoAllowance) {
    TestServer server("", true, WithOrigins({GAME_ORIGIN}));
    // These differ from the allowed origin in host, scheme, a longer host name or port; null and *
    // must not work as wildcards.
    for (const std::string origin :
         {"https://evil.example.org", "http://play.example.org", "https://play.example.org.evil",
          "https://play.example.org:8443", "null", "*"}) {
        auto preflight = Preflight(server, origin);
        EXPECT_EQ(preflight.status, 404) << origin;
        EXPECT_EQ(preflight.Header("Access-Control-Allow-Origin"), "") << origin;
        // A plain GET is still answered; without the allow header it is the browser that keeps the
        // answer from the page.
        auto health = Http("GET", server.Url("/v1/health"), "", "", 15000, {"Origin: " + origin});
        EXPECT_EQ(health.status, 200);
        EXPECT_EQ(health.Header("Access-Control-Allow-Origin"), "") << origin;
        // Sent to refused origins too, or a cached answer without the allowance could reach the
        // allowed one.
        EXPECT_EQ(health.Header("Vary"), "Origin") << origin;
    }
}

TEST(Cors, AnAllowedOriginReadsAnswersAndErrors) {
    TestServer server("", true, WithOrigins({GAME_ORIGIN}));
    auto player = server.SignIn("browser");
    const std::vector<std::string> origin = {std::string("Origin: ") + GAME_ORIGIN};
    auto all = Http("GET", server.Url("/v1/cloud/all"), "", player.token, 15000, origin);
    EXPECT_EQ(all.status, 200);
    EXPECT_EQ(all.Header("Access-Control-Allow-Origin"), GAME_ORIGIN);
    // Scripts can read few headers across origins by default, so these two have to be listed.
    EXPECT_EQ(all.Header("Access-Control-Expose-Headers"), "X-Request-Id, Retry-After");
    auto refused = Http("GET", server.Url("/v1/cloud/all"), "", "", 15000, origin);
    EXPECT_EQ(refused.status, 401);
    // Without the header on errors, a page could not read the 401 or its code.
    EXPECT_EQ(refused.Header("Access-Control-Allow-Origin"), GAME_ORIGIN);
}

TEST(Cors, NoOriginsConfiguredMeansNoCorsHeadersAtAll) {
    TestServer server;
    auto preflight = Preflight(server, GAME_ORIGIN);
    EXPECT_EQ(preflight.status, 404);
    auto health = Http("GET", server.Url("/v1/health"), "", "", 15000,
                       {std::string("Origin: ") + GAME_ORIGIN});
    // Searches the raw headers for the shared prefix, which covers the whole family at once.
    EXPECT_EQ(health.headers.find("Access-Control-"), std::string::npos) << health.headers;
    EXPECT_EQ(health.Header("Vary"), "");
}

TEST(ClientAddress, ForwardedForIsReadFromTheRightPastTrustedProxiesOnly) {
    const std::vector<std::string> proxies = {"127.0.0.1", "10.0.0.2"};
    struct Case {
        const char* peer;
        const char* header;
        const char* client;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"127.0.0.1", "", "127.0.0.1"},
             {"127.0.0.1", "203.0.113.7", "203.0.113.7"},
             {"127.0.0.1", " 203.0.113.7 , 10.0.0.2", "203.0.113.7"},
             // The client's own claim, left of the address the proxy saw, is not believed.
             {"127.0.0.1", "1.2.3.4, 203.0.113.7", "203.0.113.7"},
             {"127.0.0.1", "2001:db8::1", "2001:db8::1"},
             {"127.0.0.1", "not-an-address", "127.0.0.1"},
             {"127.0.0.1", "1.2.3.4, garbage, 10.0.0.2", "10.0.0.2"},
             {"127.0.0.1", "10.0.0.2, 127.0.0.1", "10.0.0.2"},
             {"198.51.100.9", "203.0.113.7", "198.51.100.9"},
         }) {
        EXPECT_EQ(ClientAddress(c.peer, c.header, proxies), c.client) << c.peer << " " << c.header;
    }
}

// Two players behind one proxy have allowances of their own; an untrusted peer's header is
// ignored, so a client cannot dodge its allowance by naming other addresses.
TEST(ClientAddress, AllowancesCountThePlayersBehindATrustedProxy) {
    for (bool trusted : {true, false}) {
        ServerSettings settings;
        settings.signinsPerMinute = 2;
        if (trusted) settings.trustedProxies = {"127.0.0.1"};
        TestServer server("", true, settings);
        auto code = [&](const char* client) {
            return Http("POST", server.Url("/v1/dev/code"), R"({"account":"a"})", "", 15000,
                        {std::string("X-Forwarded-For: ") + client})
                .status;
        };
        EXPECT_EQ(code("203.0.113.1"), 200);
        EXPECT_EQ(code("203.0.113.1"), 200);
        // Over the limit either way: trusted or not, the three calls count for one address.
        EXPECT_EQ(code("203.0.113.1"), 429);
        // Trusted, this is the first call of a new address. Otherwise the header is ignored and it
        // is the fourth from 127.0.0.1.
        EXPECT_EQ(code("203.0.113.2"), trusted ? 200 : 429) << "trusted " << trusted;
    }
}

TEST(ClientAddress, ATrustedProxyIsNotHeldToThePerAddressConnectionCap) {
    for (bool trusted : {true, false}) {
        ServerSettings settings;
        settings.maxConnectionsPerAddress = 2;
        if (trusted) settings.trustedProxies = {"127.0.0.1"};
        TestServer server("", true, settings);
        // Both keep their connection open to the end of the loop pass, which fills the cap of 2.
        RawClient first(server.Port()), second(server.Port());
        ASSERT_TRUE(first.Connected() && second.Connected());
        // Each connection is admitted once the server has answered on it.
        for (RawClient* client : {&first, &second}) {
            client->SendRequest("GET", "/v1/health");
            EXPECT_EQ(client->Read().status, 200);
        }
        EXPECT_EQ(server.Get("/v1/health").status, trusted ? 200 : 503) << "trusted " << trusted;
    }
}

}  // namespace
}  // namespace wg::server::test
