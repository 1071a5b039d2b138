#pragma once
// One wordgame-services process: the store, the identity verifiers, the routes, the database
// workers and the HTTP listener. The program runs it in the foreground; the game embeds it on a
// background thread.
#include <atomic>
#include <memory>
#include <thread>

#include "server/ServerSettings.h"

namespace wg::server {

struct ApiContext;
class DailyPuzzle;
class GameStore;
class HttpListener;
class Metrics;
class Router;
class WorkerPool;

class ServicesServer {
public:
    // Now: the constructor opens the database, applies the migrations and loads or makes the
    // keys, and throws (StorageError, std::runtime_error) when it cannot. WhenServing: Start's
    // thread does that work before it serves, so that a caller (the game's main thread) need
    // not wait for it; see Start.
    enum class Preparation { Now, WhenServing };
    explicit ServicesServer(ServerSettings settings);
    ServicesServer(ServerSettings settings, Preparation preparation);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds the listening socket; returns the port, or 0 when the address cannot be bound.
    int Bind();
    // Serves until Stop(); false when serving failed.
    bool Serve();
    // Bind() at once, then Serve() on a background thread; returns the port, or 0. Prepared
    // WhenServing, the thread prepares first: connections made meanwhile wait in the listen
    // queue and are answered once it is ready; a preparation that fails is logged and closes
    // the socket, so callers find the server unreachable.
    int Start();
    // Ends Serve() (from any thread, not from a signal handler) and waits for the background
    // thread, if any.
    void Stop();
    int Port() const { return port_; }

private:
    void Prepare();

    ServerSettings settings_;
    bool prepareWhenServing_ = false;
    std::atomic<bool> stopping_{false};
    std::unique_ptr<GameStore> store_;
    std::unique_ptr<ApiContext> context_;
    std::unique_ptr<DailyPuzzle> puzzle_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<Metrics> metrics_;
    std::unique_ptr<HttpListener> listener_;
    // Declared last, so destroyed first: its threads finish the routes they run, which use
    // everything above, before any of it goes.
    std::unique_ptr<WorkerPool> workers_;
    std::thread thread_;
    int port_ = 0;
};

// Opens the store that `database` names ("sqlite:PATH" or a PostgreSQL URI).
std::unique_ptr<GameStore> OpenStore(const std::string& database, size_t connections);

}  // namespace wg::server
