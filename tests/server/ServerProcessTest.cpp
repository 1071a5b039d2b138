// The program on its own: --help, settings, and a kill in the middle of batch writes.
#include <atomic>
#include <random>

#include "server/ServerSettings.h"
#include "tests/server/ServerProcess.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

json Batch(int generation) {
    json entries = json::array();
    for (int i = 0; i < 20; ++i)
        entries.push_back(
            {{"key", "Slot" + std::to_string(i)}, {"type", "int"}, {"value", generation}});
    return {{"entries", entries}};
}

TEST(ServerProcess, AKilledServerLeavesEachBatchWhollyThereOrWhollyAbsent) {
    auto folder = MakeTempFolder("kill");
    std::string database = "sqlite:" + (folder / "services.sqlite").string();
    std::mt19937 random(7);
    int acknowledged = 0;
    for (int round = 0; round < 3; ++round) {
        ServerProcess server(database);
        auto url = [&](const std::string& path) { return server.Url(path); };
        Player player = SignInAt(url, "writer");
        ASSERT_FALSE(player.token.empty());
        std::atomic<int> lastAcknowledged{-1};
        std::atomic<bool> stop{false};
        // Several writers, so that the kill lands while some batch is mid-transaction.
        std::vector<std::thread> writers;
        for (int w = 0; w < 4; ++w) {
            writers.emplace_back([&, w] {
                for (int g = round * 100000 + w; !stop; g += 4) {
                    auto reply = Http("POST", server.Url("/v1/cloud/save"), Batch(g).dump(),
                                      player.token, 2000);
                    if (reply.status != 200) break;
                    lastAcknowledged = g;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 250));
        server.Kill(SIGKILL);
        stop = true;
        for (auto& t : writers)
            t.join();
        acknowledged += lastAcknowledged >= 0;

        ServerProcess restarted(database);
        auto again = SignInAt([&](const std::string& p) { return restarted.Url(p); }, "writer");
        auto all = Http("GET", restarted.Url("/v1/cloud/all"), "", again.token);
        ASSERT_EQ(all.status, 200) << all.raw;
        const auto& values = all.body["values"];
        ASSERT_EQ(values.size(), 20u) << values.dump();
        std::string first = values["Slot0"];
        for (int i = 1; i < 20; ++i)
            EXPECT_EQ(values["Slot" + std::to_string(i)], first) << "round " << round;
        // What was acknowledged before the kill is there: this round's generation or a later one.
        if (lastAcknowledged >= 0) {
            EXPECT_GE(std::stoi(first), round * 100000);
        }
    }
    EXPECT_GT(acknowledged, 0);
    std::filesystem::remove_all(folder);
}

TEST(ServerProcess, HelpListsEverySettingAndBadFlagsAreRefused) {
    std::string help = ServerUsage();
    for (const char* flag : {"--listen", "--database", "--token-lifetime", "--development-identity",
                             "WORDGAME_SERVICES_DATABASE"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    EXPECT_EQ(std::system((std::string(WG_SERVICES_PROGRAM) + " --help >/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(WG_SERVICES_PROGRAM) + " --bogus 2>/dev/null").c_str()), 0);
}

TEST(ServerSettings, FlagsOverrideTheEnvironment) {
    auto environment = [](const char* name) -> const char* {
        std::string n = name;
        if (n == "WORDGAME_SERVICES_DATABASE") return "postgresql://wg@db/wordgame";
        if (n == "WORDGAME_SERVICES_LISTEN") return "0.0.0.0:9000";
        if (n == "WORDGAME_SERVICES_DEVELOPMENT_IDENTITY") return "on";
        return nullptr;
    };
    std::string error;
    auto parsed =
        ParseServerSettings({"--listen", "127.0.0.1:0", "--token-lifetime=60"}, environment, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->settings.database, "postgresql://wg@db/wordgame");
    EXPECT_EQ(parsed->settings.host, "127.0.0.1");
    EXPECT_EQ(parsed->settings.port, 0);
    EXPECT_EQ(parsed->settings.tokenLifetimeSeconds, 60);
    EXPECT_TRUE(parsed->settings.developmentIdentity);

    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--listen", "nocolon"},
                                               {"--listen", "host:70000"},
                                               {"--token-lifetime", "-5"},
                                               {"--development-identity", "maybe"},
                                               {"--threads"},
                                               {"--what"}}) {
        EXPECT_FALSE(ParseServerSettings(bad, nullptr, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
    auto defaults = ParseServerSettings({}, nullptr, error);
    EXPECT_FALSE(defaults->settings.developmentIdentity);
}

}  // namespace
}  // namespace wg::server::test
