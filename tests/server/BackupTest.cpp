// `wordgame-services --backup-to` copies a SQLite database while a server process writes to it;
// each copy opens as a database of its own and holds whole saves only. Also the --config file.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "server/storage/SqliteConnection.h"
#include "tests/server/ServerProcess.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

// timeout ends a program that hangs after 60 seconds with a non-zero status. std::system returns a
// wait status on POSIX, not the plain exit code, so callers compare it with 0 only. Arguments go
// through the shell unquoted.
int RunProgram(const std::string& arguments) {
    return std::system(
        ("timeout 60 " + std::string(WG_SERVICES_PROGRAM) + " " + arguments + " 2>/dev/null")
            .c_str());
}

// Every save writes the counter it makes: a copy whose revision and counter disagree holds part
// of a save.
TEST(Backup, CopiesTakenDuringWritesOpenAndHoldWholeSaves) {
    auto folder = MakeTempFolder("backup");
    const std::string database = (folder / "live.sqlite").string();
    ServerProcess server("sqlite:" + database);
    auto player = SignInAt([&](const std::string& path) { return server.Url(path); }, "saver");
    ASSERT_FALSE(player.token.empty());
    std::atomic<bool> writing{true};
    // The last counter the server confirmed; it paces the copies below.
    std::atomic<int> saved{0};
    std::thread writer([&] {
        for (int i = 1; writing && i <= 2000; ++i) {
            // Both entries go in one save with the same number. Each save raises the player's
            // revision by one, so after save 7 revision, Counter and Copy are all 7.
            json entries = {{{"key", "Counter"}, {"type", "int"}, {"value", i}},
                            {{"key", "Copy"}, {"type", "int"}, {"value", i}}};
            if (Http("POST", server.Url("/v1/cloud/save"), json{{"entries", entries}}.dump(),
                     player.token)
                    .status == 200)
                saved = i;
        }
    });
    for (int copy = 0; copy < 3; ++copy) {
        // Waits for 20, 40 and then 60 confirmed saves, so the copies are spread over the writer's
        // run and none is taken of an empty store.
        while (saved < 20 * (copy + 1))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto target = folder / ("copy" + std::to_string(copy) + ".sqlite");
        ASSERT_EQ(RunProgram("--database sqlite:" + database + " --backup-to " + target.string()),
                  0);
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".partial"));
        SqliteConnection opened(target);
        EXPECT_EQ(opened.Execute("PRAGMA integrity_check", {}).rows.at(0).at(0), "ok");
        // One row per stored value: revision, key, value. Ordered by key, Copy comes first and
        // Counter second.
        auto rows = opened
                        .Execute(
                            "SELECT p.cloud_revision, v.key_name, v.value_json FROM players p"
                            " JOIN cloud_values v ON v.player_id = p.player_id"
                            " ORDER BY v.key_name",
                            {})
                        .rows;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][2], rows[0][0]) << "the copy's Copy entry and revision disagree";
        EXPECT_EQ(rows[1][2], rows[0][0]) << "the copy's Counter entry and revision disagree";
        // The saves confirmed before the copy began must be in it; later ones may be.
        EXPECT_GE(std::stoi(*rows[0][0]), 20 * (copy + 1));
    }
    writing = false;
    // The writer uses locals of this test, so it must end before they go.
    writer.join();
    EXPECT_EQ(Http("GET", server.Url("/v1/health")).status, 200);
    std::filesystem::remove_all(folder);
}

TEST(Backup, RefusesWhatItCannotCopyAndLeavesNoFile) {
    auto folder = MakeTempFolder("backup-refused");
    const auto target = folder / "copy.sqlite";
    EXPECT_NE(RunProgram("--database sqlite:" + (folder / "missing.sqlite").string() +
                         " --backup-to " + target.string()),
              0);
    // --backup-to takes SQLite databases only; another kind of store is refused.
    EXPECT_NE(RunProgram("--database postgresql://wg@/none --backup-to " + target.string()), 0);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".partial"));
    std::filesystem::remove_all(folder);
}

TEST(ServerSettings, AConfigFileSetsWhatTheEnvironmentAndCommandLineDoNot) {
    auto folder = MakeTempFolder("config");
    const auto file = folder / "services.conf";
    std::ofstream(file) << "# the studio's server\n"
                           "--listen 0.0.0.0:9000\n"
                           "  --threads=12  \n"
                           "\n"
                           "--database sqlite:/var/lib/wordgame-services/services.sqlite\n"
                           "--quiet\n"
                           "--token-lifetime 3600\n";
    // Returns a pointer to a string literal, which outlives the call.
    auto environment = [](const char* name) -> const char* {
        return std::string(name) == "WORDGAME_SERVICES_THREADS" ? "20" : nullptr;
    };
    std::string error;
    // Threads are 12 in the file and 20 in the environment, the token lifetime 3600 in the file
    // and 60 on the command line: the file yields both times.
    auto parsed = ParseServerSettings({"--config", file.string(), "--token-lifetime", "60"},
                                      environment, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->settings.host, "0.0.0.0");
    EXPECT_EQ(parsed->settings.port, 9000);
    EXPECT_EQ(parsed->settings.threads, 20);
    EXPECT_EQ(parsed->settings.database, "sqlite:/var/lib/wordgame-services/services.sqlite");
    EXPECT_FALSE(parsed->settings.logRequests);
    EXPECT_EQ(parsed->settings.tokenLifetimeSeconds, 60);

    // An unknown option, a line without dashes, a value that is no number, and a config file
    // naming another one.
    for (const char* bad :
         {"--what 1\n", "listen 1.2.3.4:5\n", "--threads lots\n", "--config other.conf\n"}) {
        // Opening the stream empties the file first, and the temporary closes at the end of the
        // statement, so the parser sees just this line.
        std::ofstream(file) << bad;
        EXPECT_FALSE(ParseServerSettings({"--config", file.string()}, nullptr, error)) << bad;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    // A config file that was asked for but does not exist is an error, not skipped.
    EXPECT_FALSE(ParseServerSettings({"--config", (folder / "none").string()}, nullptr, error));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wg::server::test
