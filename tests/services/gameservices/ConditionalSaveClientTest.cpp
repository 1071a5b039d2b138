// The client's whole-profile load, conditional save and daily claim against the real server,
// directly and through a proxy that loses answers, refuses, hangs or errs.
#include <gtest/gtest.h>

#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"
#include "tests/support/FaultProxy.h"

namespace wg::services::test {
namespace {

using server::test::TestServer;
using wg::test::FaultProxy;
using wg::test::ProxyFault;

// A client that reaches the server through the fault proxy, signed in as `account`.
struct ProxiedClient {
    // Members are built in declaration order: the server picks its port, the proxy forwards to it,
    // and the client gets the proxy's address. Sign-in passes through the proxy too, before a test
    // has set a fault.
    explicit ProxiedClient(const std::string& account)
        : proxy(server.Port()),
          client(HttpTransportSettings{proxy.Url(), std::chrono::milliseconds(2000)}) {
        auto code = client.RequestDevelopmentCode(account);
        Await(code);
        auto signIn = client.SignInWithGooglePlayCode(code.Result());
        Await(signIn);
        // EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_FALSE(signIn.Failed()) << ErrorOf(signIn).what();
    }
    // A failure is recorded with its message first; Result() then throws the same error, which
    // ends the test instead of letting it go on with no value.
    template <class T>
    T Done(Task<T> task) {
        Await(task);
        EXPECT_FALSE(task.Failed()) << ErrorOf(task).what();
        return task.Result();
    }
    TestServer server;
    FaultProxy proxy;
    HttpGameServicesClient client;
};

TEST(ConditionalSaveClient, LoadsTheProfileWithItsRevisionAndSeesAConflictAsAnOutcome) {
    ProxiedClient c("device-rev");
    EXPECT_EQ(c.Done(c.client.LoadProfile()).revision, 0);

    // The last argument is the revision the save is based on, the one before it the save's own id.
    // Base 0 matches the fresh profile, so the revision goes from 0 to 1.
    auto first = c.Done(c.client.SaveProfile(
        {{"Coins", int32_t{40}}, {"CurrentSkin", std::string("Cat_F")}}, "save-1", 0));
    EXPECT_TRUE(first.saved);
    EXPECT_EQ(first.revision, 1);
    // Another device's save on the same base: nothing written, and where the profile stands.
    auto stale = c.Done(c.client.SaveProfile({{"Coins", int32_t{1}}}, "save-2", 0));
    EXPECT_FALSE(stale.saved);
    EXPECT_EQ(stale.revision, 1);

    auto profile = c.Done(c.client.LoadProfile());
    EXPECT_EQ(profile.revision, 1);
    // Values come back as JSON text, so the string keeps its quotes. Coins at 40, not 1, shows
    // that the stale save wrote nothing.
    EXPECT_EQ(profile.values, (CloudValues{{"Coins", "40"}, {"CurrentSkin", "\"Cat_F\""}}));
}

TEST(ConditionalSaveClient, ASaveOrClaimWhoseAnswerIsLostIsRetriedAndCountsOnce) {
    ProxiedClient c("device-lost");
    // The fault covers one request: the server applies the save but the client sees a 500. The
    // retry carries the same id, "lost-answer", so it gets the first outcome, not a conflict with
    // revision 1.
    c.proxy.SetFault("/v1/cloud/save", ProxyFault::ForwardThen500, 1);
    auto saved = c.Done(c.client.SaveProfile({{"Coins", int32_t{75}}}, "lost-answer", 0));
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.revision, 1);
    EXPECT_EQ(c.proxy.Requests("/v1/cloud/save"), 2);  // applied by the first, answered again
    EXPECT_EQ(c.Done(c.client.LoadProfile()).revision, 1);

    c.proxy.SetFault("/v1/functions/GetDailyReward", ProxyFault::ForwardThen500, 1);
    EXPECT_EQ(c.Done(c.client.ClaimDailyReward("claim-day")), "1");
    EXPECT_EQ(c.proxy.Requests("/v1/functions/GetDailyReward"), 2);
    // The same id gets its first answer again, "1"; a new id is a second claim, and the reward is
    // gone, "0".
    EXPECT_EQ(c.Done(c.client.ClaimDailyReward("claim-day")), "1");
    EXPECT_EQ(c.Done(c.client.ClaimDailyReward("another-id")), "0");
}

TEST(ConditionalSaveClient, AFailedDownloadFailsAsAWhole) {
    ProxiedClient c("device-down");
    c.Done(c.client.SaveProfile({{"Coins", int32_t{9}}}, "s", 0));
    for (auto fault : {ProxyFault::Refuse, ProxyFault::Hang, ProxyFault::Status500}) {
        c.proxy.SetFault("/v1/cloud/all", fault);
        auto load = c.client.LoadProfile();
        // The client's own 2 s timeout has to end the hanging case for this bound to hold.
        EXPECT_LT(Await(load), std::chrono::seconds(5));
        EXPECT_TRUE(load.Failed()) << static_cast<int>(fault);
        EXPECT_EQ(ErrorOf(load).kind, ErrorKind::Request) << static_cast<int>(fault);
    }
    c.proxy.ClearFaults();
    EXPECT_EQ(c.Done(c.client.LoadProfile()).values.at("Coins"), "9");
}

}  // namespace
}  // namespace wg::services::test
