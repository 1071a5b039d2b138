// Three devices of one player through the failures a real player meets: a server that refuses,
// hangs, errs or loses answers, kill -9 at any moment, clocks a day off, offline play, one
// install with two accounts, damaged local files and a second copy of the game. Each scenario
// ends with every device synced and checks that the cloud holds every experience point and coin
// earned, minus every coin spent, and every item owned on any device.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "tests/e2e/devices/Scenario.h"
#include "tests/server/PostgresCluster.h"

namespace wg::devices {
namespace {

using wg::test::FaultProxy;
using wg::test::ProxyFault;

// A round of Rapid Fire earns far less experience than this, and far fewer coins than the
// coin slack (the reward of a level-up it brings included).
constexpr int64_t ONE_ROUND_SLACK = 600;
constexpr int64_t ONE_ROUND_COIN_SLACK = 1000;

TEST(MultiDevice, AFailedFirstDownloadIsAFailedSyncNotAnEmptyCloud) {
    Scenario s("failed first download");
    auto& a = s.AddDevice("a", "player");
    s.Play(a, {.rounds = 3});
    // Two fresh devices whose first download fails: one answered 500, one left hanging.
    const std::pair<const char*, ProxyFault> faults[] = {{"b", ProxyFault::Status500},
                                                         {"c", ProxyFault::Hang}};
    for (const auto& [name, fault] : faults) {
        auto& device = s.AddDevice(name, "player");
        FaultProxy proxy(s.Port());
        proxy.SetFault("/v1/cloud/all", fault);
        s.Play(device, {.rounds = 2, .url = proxy.Url()}, false);
        s.Play(device, {.rounds = 1});
    }
    s.Play(a, {.rounds = 1});
    s.ExpectNothingLost("player");
}

TEST(MultiDevice, AFirstSignInThatFailsKeepsTheProgressForTheAccount) {
    Scenario s("refused first sign-in");
    auto& a = s.AddDevice("a", "player");
    s.Play(a, {.rounds = 2});
    // The platform refuses on one fresh device; the server cannot be reached from another.
    auto& refused = s.AddDevice("refused", "player");
    s.Play(refused, {.rounds = 2, .env = {"WORDGAME_SIGNIN=refuse"}}, false);
    auto& unreachable = s.AddDevice("unreachable", "player");
    {
        FaultProxy proxy(s.Port());
        proxy.SetFault(ProxyFault::Refuse);
        s.Play(unreachable, {.rounds = 2, .url = proxy.Url()}, false);
    }
    s.Play(refused, {.rounds = 1});
    s.Play(unreachable, {.rounds = 1});
    s.Play(a, {.rounds = 1});
    s.ExpectNothingLost("player");
}

void TwoDevicesAtOnce(Scenario& s, size_t processes) {
    auto& a = s.AddDevice("a", "player");
    auto& b = s.AddDevice("b", "player");
    s.Play(a, {.rounds = 1});
    s.Play(b, {.rounds = 1, .url = s.Url(processes - 1)});
    for (int race = 0; race < 2; ++race) {
        std::thread second([&] { s.Play(b, {.rounds = 3, .url = s.Url(processes - 1)}, false); });
        s.Play(a, {.rounds = 3}, false);
        second.join();
    }
    s.Play(a, {.rounds = 1});
    s.Play(b, {.rounds = 1, .url = s.Url(processes - 1)});
    s.ExpectNothingLost("player");
}

TEST(MultiDevice, TwoDevicesSignedInAtOnceBothKeepTheirProgress) {
    Scenario s("two devices at once");
    TwoDevicesAtOnce(s, 1);
}

TEST(MultiDevice, TwoDevicesAtOnceOnTwoServerProcessesSharingPostgres) {
    server::test::PostgresCluster cluster;
    if (!cluster.Available()) GTEST_SKIP() << "PostgreSQL tests skipped: " << cluster.WhyNot();
    Scenario s("two devices at once, PostgreSQL, two processes", cluster.NewDatabase(), 2);
    TwoDevicesAtOnce(s, 2);
}

// Each order its own test, so that ctest runs them side by side.
class TwoDevicesOffline : public ::testing::TestWithParam<bool> {};

TEST_P(TwoDevicesOffline, ThenOnlineInEitherOrderKeepBothDevicesRounds) {
    const bool aFirst = GetParam();
    Scenario s(aFirst ? "offline, then a online first" : "offline, then b online first");
    auto& a = s.AddDevice("a", "player");
    auto& b = s.AddDevice("b", "player");
    s.Play(a, {.rounds = 1});
    s.Play(b, {.rounds = 1});
    FaultProxy offline(s.Port());
    offline.SetFault(ProxyFault::Refuse);
    s.Play(a, {.rounds = 3, .url = offline.Url()}, false);
    s.Play(b, {.rounds = 2, .url = offline.Url()}, false);
    s.Play(aFirst ? a : b, {.rounds = 1});
    s.Play(aFirst ? b : a, {.rounds = 1});
    s.Play(aFirst ? a : b, {.rounds = 1});
    s.ExpectNothingLost("player");
}

INSTANTIATE_TEST_SUITE_P(MultiDevice, TwoDevicesOffline, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AFirst" : "BFirst"; });

TEST(MultiDevice, KillNineAtRandomMomentsLosesNothing) {
    Scenario s("kill -9 at random moments");
    auto& a = s.AddDevice("a", "player");
    auto& b = s.AddDevice("b", "player");
    std::mt19937 random(2027);
    // Each kill lands somewhere in a run: starting up, signing in, in a round, at a round's end
    // with its upload on the way, and now and then with answers lost on the way back.
    for (int kill = 0; kill < 10; ++kill) {
        Device& device = random() % 2 ? a : b;
        FaultProxy proxy(s.Port());
        if (random() % 3 == 0) proxy.SetFault("/v1/cloud/save", ProxyFault::ForwardThen500, 2);
        int ms = 500 + static_cast<int>(random() % 14000);
        s.Play(device, {.rounds = 3, .url = proxy.Url(), .killAfterMs = ms}, false);
    }
    s.Play(a, {.rounds = 1});
    s.Play(b, {.rounds = 1});
    s.Play(a, {.rounds = 1});
    s.ExpectNothingLost("player", ONE_ROUND_SLACK, std::nullopt, ONE_ROUND_COIN_SLACK);
}

TEST(MultiDevice, ADeviceClockADayOffDecidesNothing) {
    Scenario s("device clocks a day ahead and behind");
    auto& now = s.AddDevice("now", "player");
    auto& ahead = s.AddDevice("ahead", "player");
    auto& behind = s.AddDevice("behind", "player");
    s.Play(now, {.rounds = 1});
    s.Play(ahead, {.rounds = 1, .clockOffset = "+1d"});
    s.Play(behind, {.rounds = 1, .clockOffset = "-1d"});
    FaultProxy offline(s.Port());
    offline.SetFault(ProxyFault::Refuse);
    s.Play(behind, {.rounds = 2, .url = offline.Url(), .clockOffset = "-1d"}, false);
    s.Play(ahead, {.rounds = 2, .url = offline.Url(), .clockOffset = "+1d"}, false);
    s.Play(now, {.rounds = 1});
    s.Play(behind, {.rounds = 1, .clockOffset = "-1d"});
    s.Play(ahead, {.rounds = 1, .clockOffset = "+1d"});
    s.Play(now, {.rounds = 1});
    s.ExpectNothingLost("player");
}

TEST(MultiDevice, TheDailyRewardIsCreditedOnceWhenKilledWithItsPopupUp) {
    Scenario s("daily reward: killed with its popup up");
    auto& a = s.AddDevice("a", "player");
    // The bot closes the popup within a second or two of game time, a few milliseconds of an
    // unpaced run: the kill follows the claim's answer at once, to land while its coins are
    // saved and the popup is up (400 ms later it lands in the first round, or past its end).
    s.Play(a, {.rounds = 2, .killAfterMs = 0, .killAfterText = "DAILY REWARD = "}, false);
    s.Play(a, {.rounds = 1});
    s.ExpectNothingLost("player");
}

TEST(MultiDevice, TheDailyRewardIsCreditedOnceWhenItsAnswerIsLost) {
    Scenario s("daily reward: its answer lost");
    auto& a = s.AddDevice("a", "player");
    FaultProxy proxy(s.Port());
    proxy.SetFault("/v1/functions/GetDailyReward", ProxyFault::ForwardThen500, 1);
    s.Play(a, {.rounds = 1, .url = proxy.Url()}, false);
    s.Play(a, {.rounds = 1});
    s.ExpectNothingLost("player");
}

TEST(MultiDevice, OneInstallWithTwoAccountsKeepsEachAccountsProgressApart) {
    Scenario s("one install, two accounts");
    auto& install = s.AddDevice("install", "first");
    auto& other = s.AddDevice("other", "second");
    s.Play(install, {.rounds = 2});
    install.Account() = "second";
    s.Play(install, {.rounds = 2});
    // Offline in the second account, then back in the first: the pending rounds are the second's.
    {
        FaultProxy offline(s.Port());
        offline.SetFault(ProxyFault::Refuse);
        s.Play(install, {.rounds = 1, .url = offline.Url()}, false);
    }
    install.Account() = "first";
    s.Play(install, {.rounds = 1});
    install.Account() = "second";
    s.Play(install, {.rounds = 1});
    s.Play(other, {.rounds = 1});
    s.ExpectNothingLost("first");
    s.ExpectNothingLost("second");
}

struct SnapshotDamage {
    const char* what;
    void (*damage)(const fs::path&);
};

class ADamagedSnapshotFile : public ::testing::TestWithParam<SnapshotDamage> {};

TEST_P(ADamagedSnapshotFile, LosesNothingTheProfileHolds) {
    const SnapshotDamage& damage = GetParam();
    Scenario s(std::string("snapshot file ") + damage.what);
    auto& a = s.AddDevice("a", "player");
    auto& b = s.AddDevice("b", "player");
    s.Play(a, {.rounds = 1});
    FaultProxy offline(s.Port());
    offline.SetFault(ProxyFault::Refuse);
    s.Play(a, {.rounds = 2, .url = offline.Url()}, false);
    damage.damage(a.Folder() / "nmb.txt");
    s.Play(b, {.rounds = 1});
    s.Play(a, {.rounds = 1});
    s.Play(b, {.rounds = 1});
    s.ExpectNothingLost("player");
}

INSTANTIATE_TEST_SUITE_P(
    MultiDevice, ADamagedSnapshotFile,
    ::testing::Values(SnapshotDamage{"Garbage",
                                     [](const fs::path& f) {
                                         std::ofstream(f, std::ios::trunc) << "not a save";
                                     }},
                      SnapshotDamage{"Truncated",
                                     [](const fs::path& f) {
                                         if (fs::exists(f))
                                             fs::resize_file(f, fs::file_size(f) / 2);
                                     }},
                      SnapshotDamage{"Deleted", [](const fs::path& f) { fs::remove(f); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MultiDevice, ADamagedDeviceAccountFileSignsInToTheSameAccount) {
    Scenario s("damaged services-account");
    // The device's own account: no WORDGAME_SERVICES_ACCOUNT, the name in its folder.
    auto& a = s.AddDevice("a", "");
    s.Play(a, {.rounds = 1}, false);
    const fs::path file = a.Folder() / "services-account";
    std::string account = ReadFile(file);
    while (!account.empty() && (account.back() == '\n' || account.back() == '\r'))
        account.pop_back();
    ASSERT_FALSE(account.empty());
    a.Account() = "";  // still its own; the runs so far belong to `account`
    std::ofstream(file, std::ios::trunc) << "#!garbage/../\n";
    s.Play(a, {.rounds = 1}, false);
    fs::remove(file);
    s.Play(a, {.rounds = 1}, false);
    std::string restored = ReadFile(file);
    EXPECT_EQ(restored.substr(0, account.size()), account) << "a new device account was made";
    // The runs were made without a named account: they count for the device's own.
    s.ExpectNothingLost(account, 0, "");
}

TEST(MultiDevice, ADamagedEmbeddedDatabaseComesBackAndTakesTheDevicesProfile) {
    Scenario s("damaged wordgame-services.sqlite");
    auto& a = s.AddDevice("a", "solo");
    // The game's own embedded server: no URL.
    auto first = s.Play(a, {.rounds = 2, .embeddedServer = true}, false);
    std::ofstream(a.Folder() / "wordgame-services.sqlite", std::ios::trunc)
        << std::string(5000, 'x');
    auto second = s.Play(a, {.rounds = 1, .embeddedServer = true}, false);
    ASSERT_TRUE(second.totals);
    // The bot's closing check read the fresh embedded cloud.
    const int64_t profileCoins = (*second.totals)["profile"]["coins"].get<int64_t>();
    EXPECT_NE(second.log.find("cloud coins " + std::to_string(profileCoins) + ", profile coins"),
              std::string::npos)
        << "the services did not come back with the device's profile";
    EXPECT_EQ((*second.totals)["profile"]["experience"].get<int64_t>(),
              first.RoundExperience() + second.RoundExperience());
}

TEST(MultiDevice, AGuestsProgressJoinsTheAccountOnceAtTheFirstSignIn) {
    Scenario s("a guest's first sign-in");
    auto& a = s.AddDevice("a", "player");
    auto& b = s.AddDevice("b", "player");
    s.Play(a, {.rounds = 2});
    // The guest's rounds are the player's: they join the account at b's first sign-in.
    s.Play(b, {.rounds = 2, .signIn = false}, false);
    auto first = s.Play(b, {.rounds = 1});
    auto again = s.Play(b, {.rounds = 1});
    s.Play(a, {.rounds = 1});
    const std::string merged = "Guest progress merged into the account";
    EXPECT_NE(first.log.find(merged), std::string::npos) << "the guest's progress did not join";
    EXPECT_EQ(again.log.find(merged), std::string::npos) << "the guest's progress joined twice";
    s.ExpectNothingLost("player");
}

TEST(MultiDevice, AReturningPlayerIsSignedInAtLaunchWithoutATap) {
    Scenario s("a returning player");
    auto& a = s.AddDevice("a", "player");
    s.Play(a, {.rounds = 1});
    // Offline rounds, then a launch on the title that nobody touches: the quiet sign-in
    // brings them to the cloud.
    {
        FaultProxy offline(s.Port());
        offline.SetFault(ProxyFault::Refuse);
        s.Play(a, {.rounds = 1, .url = offline.Url()}, false);
    }
    // Left open until its sync is through (or two minutes are up).
    RunOutcome idle = a.Run({.idleSeconds = 120,
                             .url = s.Url(),
                             .killAfterMs = 0,
                             .killAfterText = "Cloud sync complete"});
    EXPECT_TRUE(idle.killed) << "not signed in and synced at launch:\n" << idle.log;
    s.ExpectNothingLost("player");
}

TEST(MultiDevice, ASecondCopyThatOpenedTheProfileReadOnlyChangesNothing) {
    Scenario s("a second copy read-only");
    auto& holder = s.AddDevice("holder", "player");
    s.Play(holder, {.rounds = 1});
    // The second copy starts on the same folder while the first still runs; what it plays is
    // not kept, so it does not count.
    Device copy("holder", s.Root(), "player");
    std::thread first([&] { s.Play(holder, {.rounds = 4}, false); });
    // Once the first has the profile open and synced (its second run's log says so).
    const fs::path holderLog = holder.Folder() / "run-2.log";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ReadFile(holderLog).find("Local data synced with NMB Cloud Data.") ==
               std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    RunOptions readOnly{.rounds = 2, .url = s.Url()};
    RunOutcome second = copy.Run(readOnly);
    first.join();
    EXPECT_NE(second.log.find("read-only"), std::string::npos) << "the copy did not open read-only";
    s.Play(holder, {.rounds = 1});
    s.ExpectNothingLost("player");
}

}  // namespace
}  // namespace wg::devices
