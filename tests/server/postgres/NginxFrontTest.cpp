// The documented nginx configuration in front of two server processes on one PostgreSQL
// database: a real nginx on a free port in a scratch prefix, as an unprivileged user, terminating
// TLS and driven by libcurl. Skipped, saying why, where nginx or PostgreSQL is absent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerProcess.h"

extern char** environ;

namespace wg::server::test {
namespace {

constexpr const char* NGINX = "/usr/sbin/nginx";
constexpr int BURST = 40;  // the configuration's limit_req burst and rate
constexpr int RATE_PER_SECOND = 20;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the one `from` in `text`, failing the test when the file no longer has it.
void Substitute(std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the configuration no longer says: " << from;
    text.replace(at, from.size(), to);
}

int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// nginx in a prefix of its own, run by an unprivileged user (nobody, when the tests run as
// root), in the foreground so that the test owns its process.
class Nginx {
public:
    Nginx(int upstreamA, int upstreamB) {
        char pattern[] = "/tmp/wgnginx-XXXXXX";
        if (!mkdtemp(pattern)) return;
        prefix_ = pattern;
        const std::string made =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout " +
            (prefix_ / "key.pem").string() + " -out " + (prefix_ / "cert.pem").string() +
            " >/dev/null 2>&1";
        if (std::system(made.c_str()) != 0) return;
        // A port picked here may be taken before nginx binds it: then another is tried.
        for (int attempt = 0; attempt < 5 && !running_; ++attempt)
            Start(FreePort(), upstreamA, upstreamB);
    }
    ~Nginx() {
        Stop();
        if (!prefix_.empty()) std::filesystem::remove_all(prefix_);
    }

    bool Running() const { return running_; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string Authority() const { return (prefix_ / "cert.pem").string(); }
    std::string ErrorLog() const { return ReadFile(prefix_ / "error.log"); }

private:
    void Start(int port, int upstreamA, int upstreamB) {
        std::string site = ReadFile(std::string(WG_SOURCE_DIR) +
                                    "/packaging/services/nginx-wordgame-services.conf");
        Substitute(site, "listen 443 ssl http2;",
                   "listen 127.0.0.1:" + std::to_string(port) + " ssl http2;");
        Substitute(site, "server 127.0.0.1:8081", "server 127.0.0.1:" + std::to_string(upstreamA));
        Substitute(site, "server 127.0.0.1:8082", "server 127.0.0.1:" + std::to_string(upstreamB));
        Substitute(site, "/etc/ssl/certs/games.example.org.pem", Authority());
        Substitute(site, "/etc/ssl/private/games.example.org.key", (prefix_ / "key.pem").string());
        std::ofstream(prefix_ / "wordgame-services.conf") << site;
        const std::string p = prefix_.string();
        std::ofstream(prefix_ / "nginx.conf")
            << "worker_processes 1;\npid " << p << "/nginx.pid;\nerror_log " << p
            << "/error.log warn;\ndaemon off;\nevents { worker_connections 512; }\nhttp {\n"
            << "  access_log off;\n  client_body_temp_path " << p << "/body;\n  proxy_temp_path "
            << p << "/proxy;\n  fastcgi_temp_path " << p << "/fastcgi;\n  uwsgi_temp_path " << p
            << "/uwsgi;\n  scgi_temp_path " << p << "/scgi;\n  include " << p
            << "/wordgame-services.conf;\n}\n";
        std::vector<std::string> args;
        if (::geteuid() == 0) {
            if (std::system(("chown -R nobody " + p + " && chmod 0755 " + p).c_str()) != 0) return;
            args = {"/usr/sbin/runuser", "-u", "nobody", "--"};
        }
        args.insert(args.end(), {NGINX, "-p", p, "-c", p + "/nginx.conf", "-e", p + "/error.log"});
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
        port_ = port;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Http("GET", Url("/v1/health"), "", "", 1000, {}, Authority()).status == 200) {
                running_ = true;
                return;
            }
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // the port was taken
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
    }
    void Stop() {
        if (pid_ <= 0) return;
        // The master's own pid: a signal to runuser might not reach it.
        const std::string master = ReadFile(prefix_ / "nginx.pid");
        if (!master.empty()) ::kill(std::stoi(master), SIGTERM);
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        running_ = false;
    }

    std::filesystem::path prefix_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool running_ = false;
};

// How many of a process's answers its own metrics count.
long Answered(const ServerProcess& server) {
    auto metrics = Http("GET", server.Url("/metrics")).raw;
    long total = 0;
    std::istringstream lines(metrics);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("wordgame_requests_total{", 0) == 0)
            total += std::stol(line.substr(line.rfind(' ') + 1));
    }
    return total;
}

TEST(NginxFront, TerminatesTlsSpreadsRequestsAndStopsWhatTheServerWouldRefuse) {
    if (!std::filesystem::exists(NGINX)) GTEST_SKIP() << "nginx is not installed (scripts/setup)";
    PostgresCluster cluster;
    if (!cluster.Available()) GTEST_SKIP() << "PostgreSQL tests skipped: " << cluster.WhyNot();
    const std::string database = cluster.NewDatabase();
    ServerProcess first(database, {"--trusted-proxies", "127.0.0.1"});
    ServerProcess second(database, {"--trusted-proxies", "127.0.0.1"});
    Nginx nginx(first.Port(), second.Port());
    ASSERT_TRUE(nginx.Running()) << nginx.ErrorLog();
    auto through = [&](const std::string& method, const std::string& path,
                       const std::string& body = "", const std::string& token = "") {
        return Http(method, nginx.Url(path), body, token, 15000, {}, nginx.Authority());
    };

    // A player's whole round trip, over TLS, to whichever process nginx picks.
    const long before = Answered(first) + Answered(second);
    auto code = through("POST", "/v1/dev/code", R"({"account":"front"})");
    ASSERT_EQ(code.status, 200) << code.raw;
    auto signin =
        through("POST", "/v1/auth/signin",
                nlohmann::json{{"provider", "googleplay"}, {"code", code.body["code"]}}.dump());
    ASSERT_EQ(signin.status, 200) << signin.raw;
    const std::string token = signin.body["sessionToken"];
    for (int i = 0; i < 6; ++i) {
        nlohmann::json save = {{"entries", {{{"key", "Coins"}, {"type", "int"}, {"value", i}}}}};
        EXPECT_EQ(through("POST", "/v1/cloud/save", save.dump(), token).status, 200);
    }
    auto all = through("GET", "/v1/cloud/all", "", token);
    EXPECT_EQ(all.body["values"]["Coins"], "5");
    EXPECT_EQ(all.body["revision"], 6);
    EXPECT_GT(Answered(first) + Answered(second) - before, 8);
    EXPECT_GT(Answered(first), 1) << "nginx sent nothing to the first process";
    EXPECT_GT(Answered(second), 1) << "nginx sent nothing to the second process";

    // Refused at the front, in the API's error form.
    auto large = through("POST", "/v1/cloud/save", std::string(600 * 1024, ' '), token);
    EXPECT_EQ(large.status, 413);
    EXPECT_EQ(large.Code(), "too_large") << large.raw;
    auto metrics = through("GET", "/metrics");
    EXPECT_EQ(metrics.status, 404);
    EXPECT_EQ(metrics.Code(), "not_found");

    // The first wall: past the burst and its pace, an address gets 429s with Retry-After.
    const auto start = std::chrono::steady_clock::now();
    int refused = 0;
    constexpr int REQUESTS = 150;
    std::string retryAfter;
    for (int i = 0; i < REQUESTS; ++i) {
        auto reply = through("GET", "/v1/health");
        ASSERT_TRUE(reply.status == 200 || reply.status == 429) << reply.status;
        if (reply.status == 429) {
            ++refused;
            EXPECT_EQ(reply.Code(), "too_many_requests");
            retryAfter = reply.Header("Retry-After");
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At most the burst and what the pace allowed meanwhile went through, however long it took.
    EXPECT_GE(refused, REQUESTS - BURST - static_cast<int>(RATE_PER_SECOND * seconds) - 2);
    if (refused > 0) EXPECT_EQ(retryAfter, "1");
}

}  // namespace
}  // namespace wg::server::test
