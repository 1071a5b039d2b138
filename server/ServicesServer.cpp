/*
 * Assembles the parts of the server process and runs them on the caller's thread or on a
 * background one. The constructor makes the workers, an empty router, the metrics and the
 * listener; Prepare then opens the store, sets up the identity checks and fills the router.
 * Depending on the preparation mode that happens in the constructor or on Start's thread, but
 * there always ahead of Serve. Stop and that thread share stopping_, which covers a stop that
 * arrives during preparation.
 */
#include "server/ServicesServer.h"

#include "engine/core/Log.h"
#include "server/http/Routes.h"
#include "server/net/HttpListener.h"
#include "server/net/Metrics.h"
#include "server/net/WorkerPool.h"
#include "server/puzzle/DailyPuzzle.h"
#include "server/storage/PostgresConnection.h"
#include "server/storage/SqliteConnection.h"

namespace wg::server {
namespace {

// rfind with position 0 can match only at the start, so the rest of the text is not searched.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::unique_ptr<GameStore> OpenStore(const std::string& database, size_t connections) {
    ConnectionPool::Factory factory;
    if (StartsWith(database, "postgresql://") || StartsWith(database, "postgres://")) {
        // The factory holds its own copy of the URI, so it stays usable however long the pool
        // keeps it.
        factory = [database] { return std::make_unique<PostgresConnection>(database); };
    } else if (StartsWith(database, "sqlite:")) {
        // "sqlite:" is 7 characters: "sqlite:wordgame-services.sqlite" leaves the path
        // "wordgame-services.sqlite".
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
    workers_ = std::make_unique<WorkerPool>(static_cast<size_t>(settings_.threads),
                                            static_cast<size_t>(settings_.queueLimit));
    router_ = std::make_unique<Router>();
    metrics_ = std::make_unique<Metrics>();
    // The listener is given the router while it is still empty, so the routes must be added before
    // Run starts.
    listener_ = std::make_unique<HttpListener>(settings_, *router_, *workers_, *metrics_);
    if (!prepareWhenServing_) Prepare();
}

void ServicesServer::Prepare() {
    // A SQLite connection is only an open file: one per worker, so that a read never waits for
    // a connection (writes go through the store's one writer).
    bool sqlite = settings_.database.rfind("sqlite:", 0) == 0;
    // With the default settings this asks for 64 connections on SQLite and 16 on PostgreSQL.
    store_ =
        OpenStore(settings_.database,
                  static_cast<size_t>(sqlite ? settings_.threads : settings_.databaseConnections));
    context_ = std::make_unique<ApiContext>(settings_, *store_, *metrics_);
    // Collects the issuers whose identity tokens are accepted under "apple". With neither a key
    // file nor development identity the list stays empty, yet the verifier is still registered.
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
        // "googleplay" gets a verifier here only when development identity is on.
        context_->verifiers["googleplay"].push_back(
            std::make_unique<DevelopmentCodeVerifier>(*store_));
    }
    context_->verifiers["apple"].push_back(
        std::make_unique<SignedTokenVerifier>(std::move(issuers), settings_.appleAudience));

    AddAccountRoutes(*router_, *context_);
    AddCloudRoutes(*router_, *context_);
    AddFunctionRoutes(*router_, *context_);
    AddAnalyticsRoutes(*router_, *context_);
    puzzle_ = std::make_unique<DailyPuzzle>(settings_, *store_);
    AddPuzzleRoutes(*router_, *context_, *puzzle_);
    // The gauges are read each time the callback runs, not now, so it captures the server itself.
    AddOperationsRoutes(*router_, *context_, [this] {
        return Metrics::Gauges{workers_->QueueDepth(), listener_->OpenConnections(),
                               store_->Retries()};
    });
}

ServicesServer::~ServicesServer() {
    Stop();
}

int ServicesServer::Bind() {
    port_ = listener_->Bind(settings_.host, settings_.port);
    return port_;
}

bool ServicesServer::Serve() {
    listener_->Run();
    return true;
}

int ServicesServer::Start() {
    if (!Bind()) return 0;
    thread_ = std::thread([this] {
        if (prepareWhenServing_) {
            try {
                // An exception that left the thread's function would end the whole process, so a
                // failed preparation is caught here.
                Prepare();
            } catch (const std::exception& e) {
                // Callers waiting in the listen queue are turned away: to them the server
                // cannot be reached.
                Log::Warning(std::string("wordgame-services: cannot start: ") + e.what());
                listener_->Close();
                return;
            }
        }
        // A Stop() during Prepare has already set the flag, so serving is skipped.
        if (!stopping_) Serve();
    });
    return port_;
}

void ServicesServer::Stop() {
    stopping_ = true;
    // Stopping before serving has begun makes the coming Run return at once.
    listener_->Stop();
    // Not joinable when Start never launched a thread or an earlier Stop joined it, so the
    // destructor can call Stop again after an explicit one.
    if (thread_.joinable()) thread_.join();
}

}  // namespace wg::server
