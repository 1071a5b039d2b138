#pragma once
// One wordgame-services process: the store, the identity verifiers and the HTTP routes. The
// program runs it in the foreground; the game embeds it on a background thread.
#include <memory>
#include <thread>

#include "server/ServerSettings.h"

namespace httplib {
class Server;
}

namespace wg::server {

struct ApiContext;
class GameStore;

class ServicesServer {
public:
    // Opens the database and applies the migrations. Throws (StorageError, std::runtime_error)
    // when the database or a key cannot be opened.
    explicit ServicesServer(ServerSettings settings);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds the listening socket; returns the port, or 0 when the address cannot be bound.
    int Bind();
    // Serves until Stop(); false when serving failed.
    bool Serve();
    // Bind() and Serve() on a background thread; returns the port, or 0.
    int Start();
    // Ends Serve() (from any thread) and waits for the background thread, if any.
    void Stop();
    int Port() const { return port_; }

private:
    ServerSettings settings_;
    std::unique_ptr<GameStore> store_;
    std::unique_ptr<ApiContext> context_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
};

// Opens the store that `database` names ("sqlite:PATH" or a PostgreSQL URI).
std::unique_ptr<GameStore> OpenStore(const std::string& database, size_t connections);

}  // namespace wg::server
