// wordgame-services: the game-services backend as its own process.
#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "server/ServicesServer.h"
#include "server/storage/SqliteBackup.h"

namespace {

// Every open connection is a file descriptor: take what the system allows this process.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// --backup-to: the copy is made by this process, beside the servers using the database; it
// needs no route, token or open port, and writes only where its operator may.
int Backup(const std::string& database, const std::filesystem::path& target) {
    if (database.rfind("sqlite:", 0) != 0) {
        std::fprintf(stderr,
                     "wordgame-services: --backup-to copies a SQLite database; back up "
                     "PostgreSQL with pg_dump\n");
        return 2;
    }
    try {
        wg::server::BackupSqliteDatabase(database.substr(7), target);
        wg::Log::Info("wordgame-services: backed up to " + target.string());
        return 0;
    } catch (const std::exception& e) {
        wg::Log::Error(std::string("wordgame-services: ") + e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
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
    if (parsed->backupTo) return Backup(parsed->settings.database, *parsed->backupTo);
    RaiseDescriptorLimit();
    // SIGINT and SIGTERM are taken by a thread of their own (every thread started later inherits
    // the block), which stops the server outside any signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that closes mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        wg::server::ServicesServer server(parsed->settings);
        int port = server.Bind();
        if (!port) {
            wg::Log::Error("wordgame-services: cannot listen on " + parsed->settings.host + ":" +
                           std::to_string(parsed->settings.port));
            return 1;
        }
        std::thread signals([&server, stopSignals] {
            int received = 0;
            sigwait(&stopSignals, &received);
            if (received != 0) server.Stop();
        });
        wg::Log::Info("wordgame-services: listening on " + parsed->settings.host + ":" +
                      std::to_string(port) +
                      (parsed->settings.developmentIdentity ? " (development identity on)" : ""));
        std::fflush(stderr);
        bool served = server.Serve();
        // Served to the end without a signal: wake the signal thread so it can be joined (a
        // second Stop does nothing).
        pthread_kill(signals.native_handle(), SIGTERM);
        signals.join();
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        wg::Log::Error(std::string("wordgame-services: cannot start: ") + e.what());
        return 1;
    }
}
