#pragma once
// What a wordgame-services process is told at start: by flags, else by environment variables,
// else the defaults below.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wg::server {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (the embedded server)
    // "sqlite:PATH" or a PostgreSQL URI ("postgresql://user@host/db"). May hold a password:
    // never logged.
    std::string database = "sqlite:wordgame-services.sqlite";
    int64_t tokenLifetimeSeconds = 7 * 24 * 3600;
    bool developmentIdentity = false;
    std::optional<std::filesystem::path> developmentKeyFile;
    // Apple-style identity tokens: the issuer's public key (PEM), its "iss" and our audience.
    std::optional<std::filesystem::path> appleKeyFile;
    std::string appleIssuer = "https://appleid.apple.com";
    std::string appleAudience = "com.wordgarden.game";
    int threads = 64;              // request threads; each open connection holds one
    int databaseConnections = 16;  // PostgreSQL, per process; SQLite opens one per thread
    size_t maxBodyBytes = 64 * 1024;
    int ioTimeoutSeconds = 10;  // reading a request, writing a response
    bool logRequests = true;
    // Origins whose pages may call the API from a browser (CORS), each exactly as the browser
    // sends it: "https://play.example.org". None by default.
    std::vector<std::string> allowedOrigins;
    // Milliseconds since the Unix epoch, UTC. Tests move it to expire sessions and change days.
    std::function<int64_t()> clock;
};

struct ParsedSettings {
    ServerSettings settings;
    bool help = false;
};

// Reads the command line and, for what it leaves unset, `environment` (a getenv stand-in).
// Returns nullopt with `error` set on a bad flag or value.
std::optional<ParsedSettings> ParseServerSettings(
    const std::vector<std::string>& args,
    const std::function<const char*(const char*)>& environment, std::string& error);
std::string ServerUsage();

int64_t SystemClockMs();

}  // namespace wg::server
