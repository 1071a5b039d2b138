// What the game starts at launch: its own server in the data folder and the HTTP client, the
// device account signing in through it; or a remote URL; or, with nothing reachable, a guest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/embedded/EmbeddedServices.h"
#include "engine/core/Paths.h"
#include "engine/testing/LogCapture.h"
#include "services/gameservices/DeviceAccount.h"
#include "tests/server/ServerFixture.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace wg {
namespace {

using services::DeviceAccount;
using services::GameServices;
using services::test::Await;
using services::test::ErrorOf;

// Gives each test an empty data folder and no account or server setting from outside. The data
// path, the environment and the account name are global to the process, so they are set again
// before every test.
class EmbeddedServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = server::test::MakeTempFolder("embedded");
        // Read before it is replaced, so that TearDown can put it back.
        previous = Paths::PersistentDataPath();
        Paths::SetPersistentDataPath(folder);
        ::unsetenv("WORDGAME_SERVICES_URL");
        ::unsetenv("WORDGAME_SERVICES_ACCOUNT");
        // Drops a name set by an earlier test, which would otherwise win over the environment and
        // the stored account.
        DeviceAccount::SetName("");
    }
    void TearDown() override {
        // The path is restored before the folder goes, so it does not point at a deleted one.
        Paths::SetPersistentDataPath(previous);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder, previous;
};

TEST_F(EmbeddedServicesTest, TheDeviceAccountSignsInToTheEmbeddedServerOverHttp) {
    std::string firstPlayer;
    // Each round is one launch: `embedded` is destroyed at the end of the body, and the second
    // round starts on the files the first one left in the same folder.
    for (int run = 0; run < 2; ++run) {
        EmbeddedServices embedded("");
        // A search from the end limited to position 0 is a prefix test: the host must be the
        // loopback, while the port may be whatever the server got.
        ASSERT_EQ(embedded.Url().rfind("http://127.0.0.1:", 0), 0u) << embedded.Url();
        auto& client = GameServices::Client();
        auto init = client.Initialise();
        Await(init);
        ASSERT_FALSE(init.Failed()) << ErrorOf(init).what();

        auto code = client.RequestDevelopmentCode(DeviceAccount::Name());
        Await(code);
        auto signIn = client.SignInWithGooglePlayCode(code.Result());
        Await(signIn);
        // The assertions stop the test here, since the steps below need a signed-in player.
        ASSERT_TRUE(client.IsSignedIn()) << ErrorOf(signIn).what();
        if (run == 0) {
            firstPlayer = client.PlayerId();
            // Saved as the number 40 in the first round and read back as the text "40" in the
            // second.
            auto save = client.ForceSave({{"Coins", int32_t{40}}});
            Await(save);
            EXPECT_FALSE(save.Failed()) << ErrorOf(save).what();
            auto reward = client.CallFunction("GetDailyReward");
            Await(reward);
            EXPECT_EQ(reward.Result(), "1");
        } else {
            // The next launch is the same installation: the same player, the same cloud values.
            EXPECT_EQ(client.PlayerId(), firstPlayer);
            auto load = client.LoadValues({"Coins"});
            Await(load);
            EXPECT_EQ(load.Result().at("Coins"), "40");
            auto stamp = client.CallFunction("SetSyncTimestamp");
            Await(stamp);
            EXPECT_FALSE(stamp.Failed());
        }
    }
    // Checked after both servers are gone: the database and the account's name are what carries
    // the player from one launch to the next.
    EXPECT_TRUE(std::filesystem::exists(folder / EmbeddedServices::DATABASE_FILE));
    EXPECT_TRUE(std::filesystem::exists(folder / "services-account"));
}

// Points the game at a loopback port where no server is expected to listen. Initialise must then
// end with a request error and leave the client uninitialised, not signed in.
TEST_F(EmbeddedServicesTest, AnUnreachableServerLeavesTheGameAGuest) {
    ::setenv("WORDGAME_SERVICES_URL", "http://127.0.0.1:1", 1);
    EmbeddedServices embedded("");
    EXPECT_EQ(embedded.Url(), "http://127.0.0.1:1");
    auto& client = GameServices::Client();
    auto init = client.Initialise();
    Await(init);
    EXPECT_EQ(ErrorOf(init).kind, services::ErrorKind::Request);
    EXPECT_EQ(client.State(), services::InitState::Uninitialised);
    EXPECT_FALSE(client.IsSignedIn());
    // The folder began empty, so the missing file shows that a given URL keeps the game from
    // creating a database of its own.
    EXPECT_FALSE(std::filesystem::exists(folder / EmbeddedServices::DATABASE_FILE));
}

TEST_F(EmbeddedServicesTest, AServerThatCannotOpenItsDatabaseIsUnreachableNotAHang) {
    // It prepares on its own thread: stopped before it is ready, it still ends cleanly.
    { EmbeddedServices stoppedAtOnce(""); }
    // The short-lived server above may have created the file already, and a directory cannot be
    // made where a file stands. Removing a file that is not there is no error.
    std::filesystem::remove(folder / EmbeddedServices::DATABASE_FILE);
    // A directory under the database's name cannot be opened as a file, which makes the start fail
    // whatever rights the test runs with.
    std::filesystem::create_directory(folder / EmbeddedServices::DATABASE_FILE);
    // Must exist before the services start, or a warning from their thread could come before the
    // capture.
    harness::LogCapture log;
    EmbeddedServices embedded("");
    auto& client = GameServices::Client();
    auto init = client.Initialise();
    Await(init);
    EXPECT_EQ(ErrorOf(init).kind, services::ErrorKind::Request);
    EXPECT_EQ(client.State(), services::InitState::Uninitialised);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "wordgame-services: cannot start"));
}

// Signs the device account in through whatever EmbeddedServices installed; false if it could not.
bool SignInDevice() {
    auto& client = GameServices::Client();
    auto init = client.Initialise();
    Await(init);
    // A failed step ends the sign-in, so the next one never uses a result that is not there.
    if (init.Failed()) return false;
    auto code = client.RequestDevelopmentCode(DeviceAccount::Name());
    Await(code);
    if (code.Failed()) return false;
    auto signIn = client.SignInWithGooglePlayCode(code.Result());
    Await(signIn);
    return client.IsSignedIn();
}

// Runs a full cycle for each kind of damage: sign in and save, stop, spoil the file, start again.
// The second start must sign in by itself, log the damage, show an empty profile and keep the
// spoiled file.
TEST_F(EmbeddedServicesTest, ADamagedDatabaseIsSetAsideAndTheServicesComeBackOnAFreshOne) {
    auto file = folder / EmbeddedServices::DATABASE_FILE;
    // The first cuts the file to 5096 bytes, so it keeps its true beginning; the second replaces
    // it with 9000 equal bytes, so nothing of it is left. Both run later, from the loop.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"truncated", [&] { std::filesystem::resize_file(file, 4096 + 1000); }},
        {"garbage", [&] { std::ofstream(file, std::ios::trunc) << std::string(9000, '\x5a'); }},
    };
    for (const auto& [what, damage] : damages) {
        {
            // The inner scope stops the services before the file is damaged, so they neither hold
            // it open nor write to it afterwards.
            EmbeddedServices embedded("");
            ASSERT_TRUE(SignInDevice()) << what;
            auto save = GameServices::Client().ForceSave({{"Coins", int32_t{40}}});
            Await(save);
        }
        damage();
        std::ifstream damagedFile(file, std::ios::binary);
        // Read before the next start, which moves the file aside; this copy is what the kept file
        // is compared with.
        std::string damagedBytes((std::istreambuf_iterator<char>(damagedFile)), {});
        harness::LogCapture log;
        EmbeddedServices embedded("");
        ASSERT_TRUE(SignInDevice()) << what << ": the services stayed off";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is damaged")) << what;
        auto load = GameServices::Client().LoadProfile();
        Await(load);
        ASSERT_FALSE(load.Failed()) << what << ": " << ErrorOf(load).what();
        // The save above came before the damage, so revision 0 means that none of it was carried
        // over.
        EXPECT_EQ(load.Result().revision, 0) << what << ": not a fresh database";

        // The damaged file is kept as it was, beside the fresh one.
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            // Only names that begin with the database's name and the damaged mark count; companion
            // files ending in -wal or -shm are passed over.
            if (name.rfind(std::string(EmbeddedServices::DATABASE_FILE) + ".damaged-", 0) != 0 ||
                name.find("-wal") != std::string::npos || name.find("-shm") != std::string::npos)
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // Adds 1 for a file equal to the damaged one byte for byte, so the count of 1 below
            // asks for exactly one unaltered copy.
            kept += std::string((std::istreambuf_iterator<char>(in)), {}) == damagedBytes;
            // Removed so that the second kind of damage does not find the first one's copy.
            std::filesystem::remove(entry.path());
        }
        EXPECT_EQ(kept, 1) << what;
    }
}

// Follows the order in which an account name is chosen: the one set by SetName, then the
// environment variable, then the installation's own stored name.
TEST_F(EmbeddedServicesTest, EachInstallationHasItsOwnAccountUnlessOneIsNamed) {
    std::string own = DeviceAccount::Name();
    EXPECT_TRUE(DeviceAccount::IsValidName(own)) << own;
    // The second call must repeat the first, so the name is made once and not anew each time.
    EXPECT_EQ(DeviceAccount::Name(), own);
    std::ifstream file(folder / "services-account");
    std::string stored;
    std::getline(file, stored);
    EXPECT_EQ(stored, own);

    ::setenv("WORDGAME_SERVICES_ACCOUNT", "shared-phone", 1);
    EXPECT_EQ(DeviceAccount::Name(), "shared-phone");
    // The variable is still set here, so this shows that the name from the flag wins over it.
    DeviceAccount::SetName("from-the-flag");
    EXPECT_EQ(DeviceAccount::Name(), "from-the-flag");
    // An invalid name is not used, and the valid one set before it does not linger: the answer
    // falls back to the environment.
    DeviceAccount::SetName("no spaces/../allowed");
    EXPECT_EQ(DeviceAccount::Name(), "shared-phone");
    ::unsetenv("WORDGAME_SERVICES_ACCOUNT");
    DeviceAccount::SetName("");
    // With both overrides gone the first name returns, so neither of them replaced the stored one.
    EXPECT_EQ(DeviceAccount::Name(), own);
}

}  // namespace
}  // namespace wg
