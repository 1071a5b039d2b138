#include "app/embedded/EmbeddedServices.h"

#include <cstdlib>

#include "app/embedded/DamagedDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "server/ServicesServer.h"
#include "services/gameservices/HttpGameServicesClient.h"

namespace wg {
namespace {

std::unique_ptr<server::ServicesServer> StartEmbeddedServer(std::string& url) {
    server::ServerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = 0;
    auto database = Paths::PersistentDataPath() / EmbeddedServices::DATABASE_FILE;
    SetAsideIfDamaged(database);
    settings.database = "sqlite:" + database.string();
    // Only this machine can reach the loopback port, and the player is the only user: the
    // development identity is how the device account signs in.
    settings.developmentIdentity = true;
    settings.stablePlayerIds = true;
    settings.threads = 8;
    settings.databaseConnections = 4;
    settings.logRequests = false;
    // The daily puzzle deals from and checks against the game's own word lists.
    if (auto endWords = Resources::FindFile("Text/endWords", {".txt"}))
        settings.wordListsFolder = endWords->parent_path();
    try {
        // Opening the database and making the signing key take a good part of a second: the
        // server does that on its own thread, so the first frames need not wait. Requests made
        // meanwhile (the title's health check) wait in the listen queue within their deadline.
        auto server = std::make_unique<server::ServicesServer>(
            settings, server::ServicesServer::Preparation::WhenServing);
        int port = server->Start();
        if (!port) {
            Log::Warning(
                "Game services: the embedded server found no loopback port; playing as a guest");
            return nullptr;
        }
        url = "http://127.0.0.1:" + std::to_string(port);
        Log::Info("Game services: the embedded server answers at " + url);
        return server;
    } catch (const std::exception& e) {
        Log::Warning(std::string("Game services: the embedded server did not start (") + e.what() +
                     "); playing as a guest");
        return nullptr;
    }
}

}  // namespace

EmbeddedServices::EmbeddedServices(std::string url) : url_(std::move(url)) {
    const char* environment = std::getenv("WORDGAME_SERVICES_URL");
    if (url_.empty() && environment) url_ = environment;
    if (url_.empty()) {
        server_ = StartEmbeddedServer(url_);
        if (!server_) return;
    } else {
        Log::Info("Game services: using the server at " + url_);
    }
    services::GameServices::SetClient(
        std::make_shared<services::HttpGameServicesClient>(services::HttpTransportSettings{url_}));
}

EmbeddedServices::~EmbeddedServices() {
    services::GameServices::SetClient(nullptr);
    if (server_) server_->Stop();
}

}  // namespace wg
