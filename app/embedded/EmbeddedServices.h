#pragma once
// The game's game-services backend for one run. By default the game starts wordgame-services
// in-process on a free loopback port, with its SQLite file in the data folder and the
// development identity on, and talks to it over HTTP like any remote server; a URL (the
// --services-url flag, else $WORDGAME_SERVICES_URL) points the game at a remote server instead.
// Whatever fails, the game plays on as a guest.
#include <memory>
#include <string>

namespace wg::server {
class ServicesServer;
}

namespace wg {

class EmbeddedServices {
public:
    static constexpr const char* DATABASE_FILE = "wordgame-services.sqlite";

    // Installs the HTTP client (GameServices::SetClient) for `url`, or, when it is empty and the
    // environment names none, for a server started here. Logs and leaves the offline client
    // installed when the embedded server cannot start.
    explicit EmbeddedServices(std::string url);
    // Restores the offline client, then stops the embedded server.
    ~EmbeddedServices();
    EmbeddedServices(const EmbeddedServices&) = delete;
    EmbeddedServices& operator=(const EmbeddedServices&) = delete;

    // The server the client talks to; empty when none is installed.
    const std::string& Url() const { return url_; }

private:
    std::unique_ptr<server::ServicesServer> server_;
    std::string url_;
};

}  // namespace wg
