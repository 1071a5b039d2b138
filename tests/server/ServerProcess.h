#pragma once
// The wordgame-services program run as its own process, for the tests that must kill it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
    // Starts the program on a free port with `extra` flags and waits until it answers.
    ServerProcess(const std::string& database, std::vector<std::string> extra = {}) {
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
            if (std::chrono::steady_clock::now() > deadline || !Running())
                throw std::runtime_error("wordgame-services did not come up");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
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

}  // namespace wg::server::test
