#pragma once
// The wordgame-services program run as its own process, for the tests that must kill it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/ServerFixture.h"

extern char** environ;

namespace wg::server::test {

class ServerProcess {
public:
    // Starts the program with `extra` flags on a loopback port that it picks itself, reads the
    // port back from its log and waits until it answers. The program holds the port from the
    // moment it binds, so no other server can be the one that answers (a port picked here and
    // handed over would be free for anyone between the two binds).
    // `program`: another build of the server, for a benchmark that compares two.
    ServerProcess(const std::string& database, std::vector<std::string> extra = {},
                  std::string program = WG_SERVICES_PROGRAM)
        : folder_(MakeTempFolder("process")) {
        std::vector<std::string> args = {program,      "--listen", "127.0.0.1:0",
                                         "--database", database,   "--development-identity",
                                         "on",         "--quiet"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // Its log goes to a file, which nothing has to keep draining.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, LogFile().c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) throw std::runtime_error("cannot start wordgame-services");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(port_ = ListeningPort()) ||
               Http("GET", Url("/v1/health"), "", "", 1000).status != 200) {
            if (!Running() || std::chrono::steady_clock::now() > deadline) {
                Kill(SIGKILL);
                throw std::runtime_error("wordgame-services did not come up:\n" + Log());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~ServerProcess() {
        Kill(SIGTERM);
        std::filesystem::remove_all(folder_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // Sends the signal and reaps the process.
    void Kill(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    std::string LogFile() const { return (folder_ / "stderr.log").string(); }
    std::string Log() const {
        std::ifstream in(LogFile());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The port of the program's "listening on 127.0.0.1:PORT" line; 0 until it is written.
    int ListeningPort() const {
        const std::string text = Log();
        const std::string marker = "listening on 127.0.0.1:";
        const auto at = text.find(marker);
        if (at == std::string::npos) return 0;
        return std::atoi(text.c_str() + at + marker.size());
    }
    bool Running() {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
        pid_ = -1;  // reaped
        return false;
    }
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Signs `account` in with a development code; an empty token, with both answers in `answers`,
// when either step fails.
inline Player SignInAt(const std::function<std::string(const std::string&)>& url,
                       const std::string& account, std::string* answers = nullptr) {
    auto code = Http("POST", url("/v1/dev/code"), nlohmann::json{{"account", account}}.dump());
    const std::string codeText = code.body.is_object() ? code.body.value("code", "") : "";
    auto signin = Http("POST", url("/v1/auth/signin"),
                       nlohmann::json{{"provider", "googleplay"}, {"code", codeText}}.dump());
    if (answers)
        *answers = "code: " + std::to_string(code.status) + " " + code.raw +
                   "; sign-in: " + std::to_string(signin.status) + " " + signin.raw;
    if (!signin.body.is_object()) return {};
    return {signin.body.value("playerId", ""), signin.body.value("sessionToken", "")};
}

// Writers save 20-entry batches, each batch one generation number in every entry, while the
// server process is killed; after a restart the store must hold one whole batch, never a mix.
inline void ExpectWholeBatchesAcrossKills(const std::string& database, int rounds = 3) {
    using nlohmann::json;
    auto batch = [](int generation) {
        json entries = json::array();
        for (int i = 0; i < 20; ++i)
            entries.push_back(
                {{"key", "Slot" + std::to_string(i)}, {"type", "int"}, {"value", generation}});
        return json{{"entries", entries}};
    };
    std::mt19937 random(7);
    int acknowledged = 0;
    for (int round = 0; round < rounds; ++round) {
        ServerProcess server(database);
        std::string answers;
        Player player =
            SignInAt([&](const std::string& p) { return server.Url(p); }, "writer", &answers);
        ASSERT_FALSE(player.token.empty()) << answers;
        std::atomic<int> lastAcknowledged{-1};
        std::atomic<bool> stop{false};
        // Several writers, so that the kill lands while some batch is mid-transaction.
        std::vector<std::thread> writers;
        for (int w = 0; w < 4; ++w) {
            writers.emplace_back([&, w] {
                for (int g = round * 100000 + w; !stop; g += 4) {
                    auto reply = Http("POST", server.Url("/v1/cloud/save"), batch(g).dump(),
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
        auto again =
            SignInAt([&](const std::string& p) { return restarted.Url(p); }, "writer", &answers);
        ASSERT_FALSE(again.token.empty()) << "round " << round << ": " << answers;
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
}

}  // namespace wg::server::test
