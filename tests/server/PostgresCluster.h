#pragma once
// A throwaway PostgreSQL cluster in a temporary folder, reachable only through a Unix socket
// there. The Debian server refuses to run as root, so as root its tools run as the `postgres`
// user. Without PostgreSQL's server binaries, Available() is false and says why.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/storage/PostgresConnection.h"
#include "tests/server/ServerFixture.h"

namespace wg::server::test {

class PostgresCluster {
public:
    // `durable`: fsync on, as a production server runs; tests leave it off for speed.
    explicit PostgresCluster(bool durable = false) {
        for (const char* version : {"17", "16", "15", "14", "13"}) {
            std::filesystem::path bin = std::string("/usr/lib/postgresql/") + version + "/bin";
            if (std::filesystem::exists(bin / "initdb") &&
                std::filesystem::exists(bin / "pg_ctl")) {
                bin_ = bin;
                break;
            }
        }
        if (bin_.empty()) {
            why_ =
                "no PostgreSQL server binaries under /usr/lib/postgresql (scripts/setup installs "
                "them)";
            return;
        }
        // The socket path must stay short (about 100 bytes), so the cluster lives under /tmp.
        char pattern[] = "/tmp/wgpg-XXXXXX";
        if (!mkdtemp(pattern)) {
            why_ = "cannot make a temporary folder";
            return;
        }
        dir_ = pattern;
        port_ = 20000 + static_cast<int>(::getpid() % 20000);
        durable_ = durable;
        if (::geteuid() == 0) Run("chown postgres " + dir_.string());
        bool made = Run(AsUser() + (bin_ / "initdb").string() + " -D " + (dir_ / "data").string() +
                        " -A trust -U wg --no-sync -E UTF8 > " + (dir_ / "initdb.log").string() +
                        " 2>&1") &&
                    Start();
        if (!made) {
            why_ = "the throwaway cluster did not start (see " + dir_.string() + ")";
            return;
        }
        started_ = true;
    }
    ~PostgresCluster() {
        if (started_) Stop();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // The database server goes away (at once, as in a crash) and comes back.
    bool Stop() {
        return Run(AsUser() + (bin_ / "pg_ctl").string() + " -D " + (dir_ / "data").string() +
                   " -m immediate stop > /dev/null 2>&1");
    }
    bool Start() {
        // Tests run without fsync: their clusters hold test data only, and a killed server
        // process (what the tests do) loses nothing a committed transaction wrote either way.
        return Run(AsUser() + (bin_ / "pg_ctl").string() + " -D " + (dir_ / "data").string() +
                   " -w -o \"-k " + dir_.string() + " -c listen_addresses='' -p " +
                   std::to_string(port_) + (durable_ ? "" : " -c fsync=off") +
                   " -c max_connections=200\" -l " + (dir_ / "server.log").string() +
                   " start > /dev/null 2>&1");
    }

    bool Available() const { return started_; }
    const std::string& WhyNot() const { return why_; }

    // A new, empty database's URI. `isolation` ("serializable"): its transactions' default
    // level, as a distributed store that speaks PostgreSQL's protocol runs them.
    std::string NewDatabase(const std::string& isolation = "") {
        std::string name = "wg" + std::to_string(++databases_);
        PostgresConnection admin(Uri("postgres"));
        admin.Execute("CREATE DATABASE " + name, {});
        if (!isolation.empty())
            admin.Execute("ALTER DATABASE " + name + " SET default_transaction_isolation TO '" +
                              isolation + "'",
                          {});
        return Uri(name);
    }
    std::string Uri(const std::string& database) const {
        return "postgresql://wg@/" + database + "?host=" + dir_.string() +
               "&port=" + std::to_string(port_);
    }

private:
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }
    static std::string AsUser() { return ::geteuid() == 0 ? "runuser -u postgres -- " : ""; }

    std::filesystem::path bin_;
    std::filesystem::path dir_;
    int port_ = 0;
    int databases_ = 0;
    bool durable_ = false;
    bool started_ = false;
    std::string why_;
};

}  // namespace wg::server::test
