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
    // A new player's id is derived from its platform identity instead of drawn at random, so one
    // identity gets the same id from a fresh database. The embedded server sets it: the device
    // may lose its database file, and its profile is kept under the player's id.
    bool stablePlayerIds = false;
    std::optional<std::filesystem::path> developmentKeyFile;
    // Apple-style identity tokens: the issuer's public key (PEM), its "iss" and our audience.
    std::optional<std::filesystem::path> appleKeyFile;
    std::string appleIssuer = "https://appleid.apple.com";
    std::string appleAudience = "com.wordgarden.game";
    int ioThreads = 2;  // network threads: they only read, parse and write
    // Database workers, which run every route that needs the store. On SQLite the writes that
    // wait together are committed together, so more workers make larger, cheaper commits.
    int threads = 64;
    int queueLimit = 4096;         // requests waiting for a worker; more answer 503 at once
    int databaseConnections = 16;  // PostgreSQL, per process; SQLite opens one per worker
    // What one connection may hold or take. The largest memory a client can make the server hold
    // is maxConnections × (maxHeaderBytes + maxBodyBytes + a 16 KiB read buffer).
    size_t maxHeaderBytes = 16 * 1024;
    // Fits a save of the most entries, each of the longest text written with JSON escapes.
    size_t maxBodyBytes = 512 * 1024;
    int maxConnections = 4096;
    int maxConnectionsPerAddress = 2048;
    int headerTimeoutSeconds = 10;  // from the connection or the request's first byte
    int bodyTimeoutSeconds = 30;    // from the end of the headers
    int idleTimeoutSeconds = 15;    // an open connection between two requests
    int writeTimeoutSeconds = 10;   // writing an answer
    int maxRequestsPerConnection = 1000;
    // Allowances, each a burst of that many and then that pace (429 with Retry-After past it).
    // Per client address: sign-ins (and, apart, development codes), and refused sign-ins.
    int64_t signinsPerMinute = 1200;
    int64_t refusedSigninsPerMinute = 60;
    // Per player: cloud saves and server functions; analytics batches.
    int64_t writesPerMinute = 600;
    int64_t analyticsBatchesPerMinute = 120;
    int64_t analyticsEventsPerDay = 10'000;  // per player, UTC day
    int64_t sessionsPerPlayer = 20;          // a sign-in past it revokes the oldest
    // A player's cloud store at most; a save that would take it past either is refused.
    int64_t cloudKeysPerPlayer = 1000;
    int64_t cloudBytesPerPlayer = 1024 * 1024;
    // Keys per page of a whole-profile load; a larger profile comes in pages behind a cursor.
    int64_t cloudPageKeys = 250;
    // TLS on the listening port itself: a PEM certificate chain and its private key. Without
    // them the server speaks plain HTTP (behind a TLS-terminating proxy, or on loopback).
    std::optional<std::filesystem::path> tlsCertificateFile;
    std::optional<std::filesystem::path> tlsKeyFile;
    // Browser origins ("https://play.example.org", exact) whose pages may call the API: their
    // requests get CORS headers and their preflights an answer. None: no CORS headers at all.
    std::vector<std::string> allowedOrigins;
    // Addresses of the proxies in front (exact IPs). Only from these is X-Forwarded-For believed,
    // so that allowances and per-address caps count players, not the proxy. None by default: a
    // client could otherwise name any address it likes.
    std::vector<std::string> trustedProxies;
    // The daily puzzle: the key of the day's word (empty: one made at random and kept in the
    // database, which every process on it shares), and the folder of the game's word lists
    // (unset: the installed game data beside the program, else the build tree's assets).
    std::string puzzleSecret;
    std::optional<std::filesystem::path> wordListsFolder;
    // Per player (entries, names) and, for guests reading boards, per client address.
    int64_t puzzleRequestsPerMinute = 600;
    bool logRequests = true;
    // Milliseconds since the Unix epoch, UTC. Tests move it to expire sessions and change days.
    std::function<int64_t()> clock;
};

struct ParsedSettings {
    ServerSettings settings;
    bool help = false;
    // Copy the SQLite database online to this file and stop, instead of serving.
    std::optional<std::filesystem::path> backupTo;
};

// Reads the settings from, in rising precedence, the --config file's option lines, the
// environment (`environment`, a getenv stand-in) and the command line. Returns nullopt with
// `error` set on a bad flag, value or config file.
std::optional<ParsedSettings> ParseServerSettings(
    const std::vector<std::string>& args,
    const std::function<const char*(const char*)>& environment, std::string& error);
std::string ServerUsage();

int64_t SystemClockMs();

}  // namespace wg::server
