#include "server/ServicesServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "server/http/Cors.h"
#include "server/http/Routes.h"
#include "server/storage/PostgresConnection.h"
#include "server/storage/SqliteConnection.h"

namespace wg::server {
namespace {

using Clock = std::chrono::steady_clock;
// When the request now being served on this thread was routed (the logger runs on the same thread).
thread_local std::optional<Clock::time_point> REQUEST_START;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The library listens with a backlog of 5 connections: a burst of players connecting at once
// would have their connections dropped and retried a second later. Listening again on the bound
// socket raises the backlog to the system's limit.
class HttpServer final : public httplib::Server {
public:
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
    void CloseListener() {
        const socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
        if (sock == INVALID_SOCKET) return;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    }
};

const char* CodeForStatus(int status) {
    switch (status) {
        case 404:
            return "not_found";
        case 413:
            return "too_large";
        case 405:
            return "not_found";
        default:
            return status >= 500 ? "internal" : "bad_request";
    }
}

}  // namespace

std::unique_ptr<GameStore> OpenStore(const std::string& database, size_t connections) {
    ConnectionPool::Factory factory;
    if (StartsWith(database, "postgresql://") || StartsWith(database, "postgres://")) {
        factory = [database] { return std::make_unique<PostgresConnection>(database); };
    } else if (StartsWith(database, "sqlite:")) {
        std::filesystem::path file = database.substr(7);
        factory = [file] { return std::make_unique<SqliteConnection>(file); };
    } else {
        throw StorageError("the database must be sqlite:PATH or a postgresql:// URI");
    }
    return std::make_unique<GameStore>(
        std::make_unique<ConnectionPool>(std::move(factory), connections));
}

ServicesServer::ServicesServer(ServerSettings settings)
    : ServicesServer(std::move(settings), Preparation::Now) {}

ServicesServer::ServicesServer(ServerSettings settings, Preparation preparation)
    : settings_(std::move(settings)), prepareWhenServing_(preparation == Preparation::WhenServing) {
    http_ = std::make_unique<HttpServer>();
    auto& http = *http_;
    int threads = settings_.threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Answers go out as headers then body; without this, the body waits for the client's
    // delayed acknowledgement of the headers (tens of milliseconds on every request).
    http.set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which lets a second server of the same user
    // listen on a port already in use and silently take a share of its connections (each
    // request answered by either process, each with its own database). Address reuse alone
    // still allows a restart over connections left in TIME_WAIT; a taken port fails to bind.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http.set_payload_max_length(settings_.maxBodyBytes);
    http.set_read_timeout(settings_.ioTimeoutSeconds, 0);
    http.set_write_timeout(settings_.ioTimeoutSeconds, 0);
    http.set_keep_alive_timeout(5);
    http.set_keep_alive_max_count(1000);
    http.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            REQUEST_START = Clock::now();
            return HandleCors(settings_.allowedOrigins, request, response)
                       ? httplib::Server::HandlerResponse::Handled
                       : httplib::Server::HandlerResponse::Unhandled;
        });
    // What the library answers by itself (no such route, a body over the limit) gets the API's
    // error form too.
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        SendError(response, ApiError(response.status, CodeForStatus(response.status),
                                     response.status == 413 ? "the request body is too large"
                                                            : "no such route"));
    });
    if (settings_.logRequests) {
        // Method, path, status and time only: tokens, codes and values stay out of the log.
        http.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::string line = "wordgame-services: " + request.method + " " + request.path + " " +
                               std::to_string(response.status);
            if (REQUEST_START) {
                auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() -
                                                                                *REQUEST_START);
                char ms[32];
                std::snprintf(ms, sizeof ms, " %.1f ms", us.count() / 1000.0);
                line += ms;
                REQUEST_START.reset();
            }
            Log::Info(line);
        });
    }
    if (!prepareWhenServing_) Prepare();
}

void ServicesServer::Prepare() {
    // A SQLite connection is only an open file: one per request thread, so that a read never
    // waits for a connection (writes go through the store's one writer).
    bool sqlite = settings_.database.rfind("sqlite:", 0) == 0;
    store_ =
        OpenStore(settings_.database,
                  static_cast<size_t>(sqlite ? settings_.threads : settings_.databaseConnections));
    context_ = std::make_unique<ApiContext>(ApiContext{settings_, *store_, {}, nullptr});
    std::vector<TrustedIssuer> issuers;
    if (settings_.appleKeyFile) {
        issuers.push_back({settings_.appleIssuer,
                           RsaKey::FromPublicPem(ReadKeyFile(*settings_.appleKeyFile)), "apple"});
    }
    if (settings_.developmentIdentity) {
        context_->development = std::make_unique<DevelopmentIdentity>(
            *store_, DevelopmentIdentity::LoadOrCreateKey(settings_.developmentKeyFile),
            settings_.appleAudience);
        issuers.push_back(context_->development->Issuer());
        context_->verifiers["googleplay"].push_back(
            std::make_unique<DevelopmentCodeVerifier>(*store_));
    }
    context_->verifiers["apple"].push_back(
        std::make_unique<SignedTokenVerifier>(std::move(issuers), settings_.appleAudience));

    auto& http = *http_;
    AddAccountRoutes(http, *context_);
    AddCloudRoutes(http, *context_);
    AddFunctionRoutes(http, *context_);
    AddAnalyticsRoutes(http, *context_);
}

ServicesServer::~ServicesServer() {
    Stop();
}

int ServicesServer::Bind() {
    if (settings_.port == 0) {
        port_ = http_->bind_to_any_port(settings_.host);
        if (port_ < 0) port_ = 0;
    } else {
        port_ = http_->bind_to_port(settings_.host, settings_.port) ? settings_.port : 0;
    }
    if (port_) static_cast<HttpServer&>(*http_).WidenBacklog();
    return port_;
}

bool ServicesServer::Serve() {
    return http_->listen_after_bind();
}

int ServicesServer::Start() {
    if (!Bind()) return 0;
    thread_ = std::thread([this] {
        if (prepareWhenServing_) {
            try {
                Prepare();
            } catch (const std::exception& e) {
                // Callers waiting in the listen queue are turned away: to them the server
                // cannot be reached.
                Log::Warning(std::string("wordgame-services: cannot start: ") + e.what());
                static_cast<HttpServer&>(*http_).CloseListener();
                return;
            }
        }
        if (!stopping_) Serve();
    });
    return port_;
}

void ServicesServer::Stop() {
    stopping_ = true;
    http_->stop();
    // The library's stop does nothing before serving begins; closing the socket ourselves also
    // ends a Serve that is only about to start.
    static_cast<HttpServer&>(*http_).CloseListener();
    if (thread_.joinable()) thread_.join();
}

}  // namespace wg::server
