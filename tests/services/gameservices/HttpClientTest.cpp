// The HTTP client against the real server: sign-in, the cloud store, the functions, analytics
// and the account notifications, each completing on the main thread.
#include <gtest/gtest.h>

#include <vector>

#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace wg::services::test {
namespace {

using server::test::TestServer;

struct Fixture {
    // The server comes first because the client needs its URL. The listeners capture `this`, so a
    // Fixture has to stay where it was built; it is neither copied nor moved.
    explicit Fixture(server::ServerSettings settings = {})
        : server("", true, std::move(settings)), client(HttpTransportSettings{server.Url("")}) {
        client.SetListeners({[this] { events.push_back("signedIn"); },
                             [this] { events.push_back("sessionExpired"); },
                             [this](const ServicesError& e) {
                                 events.push_back(std::string("signInFailed:").append(e.code));
                             },
                             [this] { events.push_back("signedOut"); }});
    }
    void SignIn(const std::string& account) { SignInAs(client, account); }
    TestServer server;
    HttpGameServicesClient client;
    // Notifications in the order they came, so a comparison with the whole list also catches one
    // that is extra or repeated.
    std::vector<std::string> events;
};

TEST(HttpClient, SignsInSavesLoadsAndCallsBothFunctions) {
    Fixture f;
    EXPECT_EQ(f.client.State(), InitState::Uninitialised);
    auto init = f.client.Initialise();
    // The state changes within the call itself. Completion needs the main-thread queue, which is
    // not drained until Await, so this check cannot come too late.
    EXPECT_EQ(f.client.State(), InitState::Initialising);
    Await(init);
    EXPECT_FALSE(init.Failed());
    EXPECT_EQ(f.client.State(), InitState::Initialised);

    f.SignIn("device-one");
    EXPECT_TRUE(f.client.IsSignedIn());
    EXPECT_EQ(f.client.PlayerId().size(), 32u);
    EXPECT_EQ(f.events, std::vector<std::string>{"signedIn"});

    auto save = f.client.ForceSave({{"Coins", int32_t{125}},
                                    {"Volume", 0.5f},
                                    {"Ratio", 0.1f},
                                    {"CurrentSkin", std::string("Bunny_M")}});
    Await(save);
    ASSERT_FALSE(save.Failed()) << ErrorOf(save).what();

    // A key that was never saved is left out of the result; it is not an error.
    auto some = f.client.LoadValues({"Coins", "CurrentSkin", "Missing"});
    Await(some);
    EXPECT_EQ(some.Result(), (CloudValues{{"Coins", "125"}, {"CurrentSkin", "\"Bunny_M\""}}));
    auto all = f.client.LoadAllValues();
    Await(all);
    // The float 0.1f has to come back as "0.1": widened to double and printed in full it would
    // read 0.10000000149.
    EXPECT_EQ(all.Result(), (CloudValues{{"Coins", "125"},
                                         {"CurrentSkin", "\"Bunny_M\""},
                                         {"Ratio", "0.1"},
                                         {"Volume", "0.5"}}));

    auto stamp = f.client.CallFunction("SetSyncTimestamp");
    Await(stamp);
    // The server runs on the test's clock, not real time, so the timestamp can be compared
    // exactly.
    EXPECT_EQ(stamp.Result(), std::to_string(TestServer::START_MS));
    // The first claim of the day is granted, "1"; the second is answered "0", and still as a
    // success.
    for (const char* expected : {"1", "0"}) {
        auto reward = f.client.CallFunction("GetDailyReward");
        Await(reward);
        EXPECT_EQ(reward.Result(), expected);
    }
    auto events =
        f.client.SendAnalytics({{"ad_start", "AdMob", false}, {"ad_complete", "AdMob", false}});
    Await(events);
    EXPECT_FALSE(events.Failed()) << ErrorOf(events).what();

    // Put unescaped after /v1/functions/, this name would resolve to /v1/cloud/all and succeed.
    // "not_found" shows that it is treated as a single function name.
    auto unknown = f.client.CallFunction("../../v1/cloud/all");
    Await(unknown);
    EXPECT_EQ(ErrorOf(unknown).code, "not_found");

    auto signOut = f.client.SignOut();
    Await(signOut);
    EXPECT_FALSE(f.client.IsSignedIn());
    EXPECT_EQ(f.client.PlayerId(), "");
    // Signing out on request raises signedOut and not sessionExpired.
    EXPECT_EQ(f.events, (std::vector<std::string>{"signedIn", "signedOut"}));
    auto after = f.client.LoadAllValues();
    EXPECT_TRUE(after.IsDone());  // refused at once, no request
    EXPECT_EQ(ErrorOf(after).kind, ErrorKind::Authentication);
}

TEST(HttpClient, AppleTokenSignInAndRefusedSignIns) {
    Fixture f;
    auto token = f.client.RequestDevelopmentAppleToken("device-two");
    Await(token);
    auto signIn = f.client.SignInWithAppleToken(token.Result());
    Await(signIn);
    EXPECT_FALSE(signIn.Failed()) << ErrorOf(signIn).what();
    EXPECT_TRUE(f.client.IsSignedIn());

    // A second fixture, so that its event list holds nothing but the refused sign-in.
    Fixture g;
    auto refused = g.client.SignInWithGooglePlayCode("00000000000000000000000000000000");
    Await(refused);
    EXPECT_EQ(ErrorOf(refused).kind, ErrorKind::Authentication);
    EXPECT_EQ(ErrorOf(refused).code, "signin_refused");
    EXPECT_FALSE(g.client.IsSignedIn());
    EXPECT_EQ(g.events, std::vector<std::string>{"signInFailed:signin_refused"});
}

TEST(HttpClient, AnExpiredSessionSignsOutAndNotifies) {
    Fixture f;
    f.SignIn("device-three");
    // Moves the server's clock on by 8 days, 691,200,000 ms. The client is not told, and learns of
    // the expiry only from the answer to its next call.
    f.server.now += 8LL * 24 * 3600 * 1000;
    auto load = f.client.LoadAllValues();
    Await(load);
    EXPECT_EQ(ErrorOf(load).kind, ErrorKind::Authentication);
    EXPECT_EQ(ErrorOf(load).code, "session_expired");
    EXPECT_FALSE(f.client.IsSignedIn());
    // Expiry has its own notification; signedOut is not raised as well.
    EXPECT_EQ(f.events, (std::vector<std::string>{"signedIn", "sessionExpired"}));
}

TEST(HttpClient, ARefusedBatchCarriesOneMessagePerBadEntry) {
    Fixture f;
    f.SignIn("device-four");
    CloudBatch batch;
    // Keys K0 to K20, 21 in all. The entries themselves are fine, so the refusal is about the
    // batch and carries one message, not 21.
    for (int i = 0; i < 21; ++i)
        batch.push_back({"K" + std::to_string(i), int32_t{i}});
    auto tooMany = f.client.ForceSave(batch);
    Await(tooMany);
    EXPECT_EQ(ErrorOf(tooMany).kind, ErrorKind::Validation);
    EXPECT_EQ(ErrorOf(tooMany).details.size(), 1u);

    auto badKeys =
        f.client.ForceSave({{"bad key", int32_t{1}}, {"", std::string("x")}, {"Ok", 1.0f}});
    Await(badKeys);
    EXPECT_EQ(ErrorOf(badKeys).kind, ErrorKind::Validation);
    // Three entries went in and two messages come back: the valid one is not reported, though the
    // batch is refused as a whole.
    EXPECT_EQ(ErrorOf(badKeys).details.size(), 2u);
}

TEST(HttpClient, ManyCallsAtOnceShareAFewConnections) {
    // Each open connection holds one of the server's request threads until it idles out; a client
    // that opened one per call would leave the later calls waiting for a thread.
    server::ServerSettings fewThreads;
    // With 4 threads and 16 loads, one connection per call would leave 12 of them waiting.
    fewThreads.threads = 4;
    Fixture f(fewThreads);
    f.SignIn("device-five");
    // All the loads are started before the first is awaited, or they would run one after another
    // and a single connection would do.
    std::vector<Task<CloudValues>> loads;
    for (int i = 0; i < 16; ++i)
        loads.push_back(f.client.LoadAllValues());
    for (auto& load : loads) {
        EXPECT_LT(Await(load), std::chrono::seconds(3));
        EXPECT_FALSE(load.Failed()) << ErrorOf(load).what();
    }
}

}  // namespace
}  // namespace wg::services::test
