// The program on its own: --help, settings, and a kill in the middle of batch writes.
#include "server/ServerSettings.h"
#include "server/ServicesServer.h"
#include "tests/server/ServerProcess.h"

namespace wg::server::test {
namespace {

// Each round starts the program twice on this one SQLite file, once to be killed and once to read
// back what survived. The folder can go only after the helper returns, because by then its
// ServerProcess objects have stopped and reaped their programs.
TEST(ServerProcess, AKilledServerLeavesEachBatchWhollyThereOrWhollyAbsent) {
    auto folder = MakeTempFolder("kill");
    ExpectWholeBatchesAcrossKills("sqlite:" + (folder / "services.sqlite").string());
    std::filesystem::remove_all(folder);
}

// The same taken port is tried in both ways a server can come up: as an object inside this
// process, then as the separate program.
TEST(ServerProcess, APortAnotherServerListensOnIsRefusedNotShared) {
    TestServer first;
    auto folder = MakeTempFolder("taken");
    ServerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = first.Port();
    settings.database = "sqlite:" + (folder / "second.sqlite").string();
    {
        // The inner scope destroys this server before the program below opens the same database
        // file.
        ServicesServer second(settings);
        EXPECT_EQ(second.Bind(), 0);
    }
    // Bounded: a program that did start would serve until stopped.
    const std::string program = "timeout 20 " + std::string(WG_SERVICES_PROGRAM) +
                                " --quiet --listen 127.0.0.1:" + std::to_string(first.Port()) +
                                " --database " + settings.database + " 2>/dev/null";
    EXPECT_NE(std::system(program.c_str()), 0) << "the program says it cannot listen and stops";
    // The first server must still answer, so the refused attempts did not disturb the port's
    // holder.
    EXPECT_EQ(first.Get("/v1/health").status, 200);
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
    // Returns null for a name that is not set, as getenv does.
    auto environment = [](const char* name) -> const char* {
        std::string n = name;
        if (n == "WORDGAME_SERVICES_DATABASE") return "postgresql://wg@db/wordgame";
        if (n == "WORDGAME_SERVICES_LISTEN") return "0.0.0.0:9000";
        if (n == "WORDGAME_SERVICES_DEVELOPMENT_IDENTITY") return "on";
        return nullptr;
    };
    std::string error;
    // The address comes from both sources and the flag must win, while the database comes from the
    // environment alone. The two flags also cover both spellings: value as the next word, and
    // value after an equals sign.
    auto parsed =
        ParseServerSettings({"--listen", "127.0.0.1:0", "--token-lifetime=60"}, environment, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->settings.database, "postgresql://wg@db/wordgame");
    EXPECT_EQ(parsed->settings.host, "127.0.0.1");
    EXPECT_EQ(parsed->settings.port, 0);
    EXPECT_EQ(parsed->settings.tokenLifetimeSeconds, 60);
    EXPECT_TRUE(parsed->settings.developmentIdentity);

    // Covers an address without a port, a port above 65535, a negative lifetime, a word that is
    // not a switch value, and flags standing alone. A null environment is allowed and supplies
    // nothing.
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
    // With no flags and no environment, development identity must stay off, so it has to be asked
    // for.
    auto defaults = ParseServerSettings({}, nullptr, error);
    EXPECT_FALSE(defaults->settings.developmentIdentity);
}

}  // namespace
}  // namespace wg::server::test
