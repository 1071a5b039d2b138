#pragma once
// The wordgame-services program run as its own process, for the tests that must kill it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/ServerFixture.h"

extern char** environ;

namespace wg::server::test {

// A free loopback port: bound, read back and released (the child binds it a moment later).
inline int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class ServerProcess {
public:
    // Starts the program on a free port with `extra` flags and waits until it answers. The port
    // is free when picked, but a test running beside this one may take it before the child binds
    // it: then the child exits and another port is tried.
    ServerProcess(const std::string& database, std::vector<std::string> extra = {}) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (Start(database, extra)) return;
        }
        throw std::runtime_error("wordgame-services did not come up");
    }
    ~ServerProcess() { Kill(SIGTERM); }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Sends the signal and reaps the process.
    void Kill(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    bool Start(const std::string& database, const std::vector<std::string>& extra) {
        port_ = FreePort();
        std::vector<std::string> args = {WG_SERVICES_PROGRAM,
                                         "--listen",
                                         "127.0.0.1:" + std::to_string(port_),
                                         "--database",
                                         database,
                                         "--development-identity",
                                         "on",
                                         "--quiet"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start wordgame-services");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Http("GET", Url("/v1/health"), "", "", 1000).status != 200) {
            if (!Running()) {
                pid_ = -1;  // reaped by Running
                return false;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                Kill(SIGKILL);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool Running() {
        int status = 0;
        return ::waitpid(pid_, &status, WNOHANG) == 0;
    }
    pid_t pid_ = -1;
    int port_ = 0;
};

inline Player SignInAt(const std::function<std::string(const std::string&)>& url,
                       const std::string& account) {
    auto code = Http("POST", url("/v1/dev/code"), nlohmann::json{{"account", account}}.dump());
    auto signin = Http(
        "POST", url("/v1/auth/signin"),
        nlohmann::json{{"provider", "googleplay"}, {"code", code.body.value("code", "")}}.dump());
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
        Player player = SignInAt([&](const std::string& p) { return server.Url(p); }, "writer");
        ASSERT_FALSE(player.token.empty());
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
}

}  // namespace wg::server::test
