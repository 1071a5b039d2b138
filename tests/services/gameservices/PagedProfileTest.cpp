// The client hands the game a large profile whole, however many pages the server sends it in.
#include <gtest/gtest.h>

#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace wg::services::test {
namespace {

using server::test::TestServer;

// Signs in a player, saves sixty keys in three batches of twenty, then reads them back and expects
// one complete profile. The server's page setting of 7 is far below sixty, so a client that
// stopped at the first page would come back short. LoadProfile is compared value by value,
// LoadAllValues by its size.
TEST(PagedProfile, TheClientFollowsEveryPageToTheWholeProfile) {
    server::ServerSettings settings;
    settings.cloudPageKeys = 7;
    TestServer server("", true, settings);
    HttpGameServicesClient client(HttpTransportSettings{server.Url("")});
    auto code = client.RequestDevelopmentCode("big-profile");
    Await(code);
    auto signIn = client.SignInWithGooglePlayCode(code.Result());
    Await(signIn);
    ASSERT_FALSE(signIn.Failed()) << ErrorOf(signIn).what();

    CloudValues expected;
    for (int batch = 0; batch < 3; ++batch) {
        CloudBatch entries;
        for (int i = 0; i < 20; ++i) {
            std::string key = "Word:" + std::to_string(batch * 20 + i);
            entries.emplace_back(key, int32_t{batch * 20 + i});
            // Values are saved as integers but expected back as text: batch 1 with i = 5 saves 25
            // under "Word:25" and expects "25".
            expected[key] = std::to_string(batch * 20 + i);
        }
        // The last argument counts the saves already made (0, 1, 2), so each save is awaited
        // before the next.
        auto save = client.SaveProfile(entries, "save-" + std::to_string(batch), batch);
        Await(save);
        ASSERT_FALSE(save.Failed()) << ErrorOf(save).what();
    }
    auto profile = client.LoadProfile();
    Await(profile);
    ASSERT_FALSE(profile.Failed()) << ErrorOf(profile).what();
    EXPECT_EQ(profile.Result().revision, 3);
    EXPECT_EQ(profile.Result().values, expected);
    auto values = client.LoadAllValues();
    Await(values);
    ASSERT_FALSE(values.Failed()) << ErrorOf(values).what();
    EXPECT_EQ(values.Result().size(), 60u);
}

}  // namespace
}  // namespace wg::services::test
