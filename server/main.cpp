// wordgame-services: the game-services backend as its own process.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "server/ServicesServer.h"

namespace {

// A signal handler receives no context pointer, so the running server is reached through this
// global. It is null before the port is bound and again once Serve returns.
wg::server::ServicesServer* SERVING = nullptr;

void StopOnSignal(int) {
    // Stopping only flips the server's flag and shuts its socket, both safe in a handler.
    if (SERVING) SERVING->Stop();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // argv[0], the program name, is skipped. Exit status 2 means bad arguments, while 1 means the
    // server could not start or serve.
    auto parsed = wg::server::ParseServerSettings(std::vector<std::string>(argv + 1, argv + argc),
                                                  std::getenv, error);
    if (!parsed) {
        std::fprintf(stderr, "wordgame-services: %s\n%s", error.c_str(),
                     wg::server::ServerUsage().c_str());
        return 2;
    }
    if (parsed->help) {
        std::fputs(wg::server::ServerUsage().c_str(), stdout);
        return 0;
    }
    try {
        wg::server::ServicesServer server(parsed->settings);
        int port = server.Bind();
        // Bind reports failure as 0. The port it returns is the one logged below, as it need not
        // equal the configured one.
        if (!port) {
            wg::Log::Error("wordgame-services: cannot listen on " + parsed->settings.host + ":" +
                           std::to_string(parsed->settings.port));
            return 1;
        }
        // Set before the handlers are installed, so that an early signal already finds the server.
        SERVING = &server;
        std::signal(SIGINT, StopOnSignal);
        std::signal(SIGTERM, StopOnSignal);
        wg::Log::Info("wordgame-services: listening on " + parsed->settings.host + ":" +
                      std::to_string(port) +
                      (parsed->settings.developmentIdentity ? " (development identity on)" : ""));
        std::fflush(stderr);
        bool served = server.Serve();
        // Cleared before `server` is destroyed at the end of the block, so a late signal does not
        // call Stop on a dead object.
        SERVING = nullptr;
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        wg::Log::Error(std::string("wordgame-services: cannot start: ") + e.what());
        return 1;
    }
}
