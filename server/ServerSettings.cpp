/*
 * Builds the server's settings by laying up to three sources over the defaults, each overwriting
 * what it names: the config file, then the environment, then the command line. Options() ties each
 * setting's flag and variable to a setter that returns false to refuse a value; Rows() wraps these
 * for the shared option table and adds the program's own options. ParseServerSettings applies the
 * sources in order and stops at the first refusal. ServerUsage prints the same rows, so a setting
 * added to Options() is parsed and documented together.
 */
#include "server/ServerSettings.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <span>

#include "engine/core/OptionTable.h"

namespace wg::server {
namespace {

// One setting and the ways to name it. A setter may already have changed its field when it returns
// false, so settings are not to be used after a refusal; ParseServerSettings returns none in that
// case.
struct Option {
    const char* flag;
    const char* environment;
    const char* value;  // nullptr: a switch
    const char* help;
    std::function<bool(ServerSettings&, const std::string&)> apply;
};

// Accepts a whole decimal number within inclusive bounds. from_chars skips no spaces, takes no
// plus sign and reports overflow as an error; it stops at the first character that does not fit,
// so the pointer test is what refuses "80x". After a false result, out may hold a number outside
// the bounds.
bool ParseInt(const std::string& text, int64_t minimum, int64_t maximum, int64_t& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && out >= minimum &&
           out <= maximum;
}

bool ParseBool(const std::string& text, bool& out) {
    // The comma expression stores the switch's state in out and then returns true, so the result
    // says whether the word was understood, not whether it means on. The words are matched in
    // lower case only, and an unknown one leaves out untouched.
    if (text == "1" || text == "true" || text == "on" || text == "yes") return out = true, true;
    if (text == "0" || text == "false" || text == "off" || text == "no") return out = false, true;
    return false;
}

// Splits at the last colon, because an IPv6 host contains colons of its own: "localhost:8080"
// gives the host "localhost" and the port 8080. A missing host or port is refused, and both fields
// are written only after the port has passed, so a refusal leaves the earlier address whole.
bool ParseListen(ServerSettings& s, const std::string& text) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int64_t port = 0;
    if (!ParseInt(text.substr(colon + 1), 0, 65535, port)) return false;
    s.host = text.substr(0, colon);
    s.port = static_cast<int>(port);
    return true;
}

// "a,b,c" into its items, spaces around them dropped; empty items are refused.
bool ParseList(const std::string& text, std::vector<std::string>& out) {
    // Clearing first makes a list from a later source replace the earlier one instead of adding to
    // it.
    out.clear();
    size_t start = 0;
    // The test is <= so that a trailing comma is noticed: after "a," start equals the size, the
    // loop runs once more and meets an empty item. Without a comma left, the item runs to the end,
    // start becomes size + 1 and the loop stops. Empty text is refused by the same first pass.
    while (start <= text.size()) {
        size_t comma = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, comma - start);
        // For an item of nothing but blanks the search finds no position, and erasing that many
        // characters empties it. The next line then adds one to npos, which wraps to 0, and erases
        // from there, so the item is still empty for the test below.
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (item.empty()) return false;
        out.push_back(std::move(item));
        start = comma + 1;
    }
    return true;
}

// An origin as browsers send it: scheme, host and an optional port, nothing after.
bool IsOrigin(const std::string& text) {
    auto scheme = text.find("://");
    if (scheme == std::string::npos ||
        (text.substr(0, scheme) != "http" && text.substr(0, scheme) != "https"))
        return false;
    // A slash after the host is refused, even a lone one at the end, because the Origin header
    // carries no path. Refusing '*' means that each origin has to be spelled out; a wildcard
    // cannot be given.
    auto host = text.substr(scheme + 3);
    return !host.empty() && host.find_first_of("/?#*@ ") == std::string::npos;
}

bool ParseOrigins(ServerSettings& s, const std::string& text) {
    if (!ParseList(text, s.allowedOrigins)) return false;
    return std::all_of(s.allowedOrigins.begin(), s.allowedOrigins.end(), IsOrigin);
}

// Takes address literals only: make_address looks up no names, so a host name is refused, and so
// is a range written with a slash.
bool ParseAddresses(ServerSettings& s, const std::string& text) {
    if (!ParseList(text, s.trustedProxies)) return false;
    // The items are changed in place through the reference. Two spellings of one IPv6 address,
    // with and without its zeros shortened, become the same text.
    for (auto& address : s.trustedProxies) {
        boost::system::error_code error;
        auto parsed = boost::asio::ip::make_address(address, error);
        if (error) return false;
        address = parsed.to_string();  // the form the listener compares with
    }
    return true;
}

// Makes a setter for a whole-number field named by a pointer to member. The bounds and the pointer
// are captured by value because the setter stays in the option table long after this call returns.
// The bounds are checked on 64 bits before the cast, so maximum has to fit in T, or the stored
// number could differ from the one that was checked.
template <class T>
auto IntSetter(T ServerSettings::*field, int64_t minimum, int64_t maximum) {
    return [=](ServerSettings& s, const std::string& text) {
        int64_t value = 0;
        if (!ParseInt(text, minimum, maximum, value)) return false;
        s.*field = static_cast<T>(value);
        return true;
    };
}

// Built at the first call and kept for the life of the process. Rows() holds references to these
// elements, so the vector must not be changed or replaced after that.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--listen", "WORDGAME_SERVICES_LISTEN", "HOST:PORT",
         "address to serve on (default 127.0.0.1:8080; port 0 picks a free one)", ParseListen},
        {"--database", "WORDGAME_SERVICES_DATABASE", "URL",
         "sqlite:PATH (default sqlite:wordgame-services.sqlite) or postgresql://...",
         [](ServerSettings& s, const std::string& v) {
             // Tested before it is stored, so an empty URL leaves the earlier one in place. The
             // scheme is not looked at here.
             if (v.empty()) return false;
             s.database = v;
             return true;
         }},
        {"--token-lifetime", "WORDGAME_SERVICES_TOKEN_LIFETIME", "SECONDS",
         "how long a session lasts (default 604800, a week)",
         IntSetter(&ServerSettings::tokenLifetimeSeconds, 1, int64_t{10} * 365 * 24 * 3600)},
        {"--development-identity", "WORDGAME_SERVICES_DEVELOPMENT_IDENTITY", "on|off",
         "issue codes and tokens for any named account (default off: anyone reaching the server "
         "could sign in as anyone)",
         [](ServerSettings& s, const std::string& v) {
             return ParseBool(v, s.developmentIdentity);
         }},
        {"--development-key", "WORDGAME_SERVICES_DEVELOPMENT_KEY", "FILE",
         "the development identity's signing key, created when missing (share it between "
         "processes)",
         [](ServerSettings& s, const std::string& v) {
             // The path is stored without opening the file, as in the other file options, so a
             // path that leads nowhere still passes parsing.
             s.developmentKeyFile = v;
             return !v.empty();
         }},
        {"--apple-key", "WORDGAME_SERVICES_APPLE_KEY", "FILE",
         "PEM public key that verifies Apple-style identity tokens",
         [](ServerSettings& s, const std::string& v) {
             s.appleKeyFile = v;
             return !v.empty();
         }},
        {"--apple-issuer", "WORDGAME_SERVICES_APPLE_ISSUER", "ISS",
         "the identity tokens' issuer (default https://appleid.apple.com)",
         [](ServerSettings& s, const std::string& v) {
             s.appleIssuer = v;
             return !v.empty();
         }},
        {"--apple-audience", "WORDGAME_SERVICES_APPLE_AUDIENCE", "AUD",
         "the identity tokens' audience (default com.wordgarden.game)",
         [](ServerSettings& s, const std::string& v) {
             s.appleAudience = v;
             return !v.empty();
         }},
        {"--io-threads", "WORDGAME_SERVICES_IO_THREADS", "N",
         "network threads, which read and answer requests (default 2)",
         IntSetter(&ServerSettings::ioThreads, 1, 64)},
        {"--threads", "WORDGAME_SERVICES_THREADS", "N",
         "database workers, which run the routes (default 64)",
         IntSetter(&ServerSettings::threads, 1, 1024)},
        {"--queue-limit", "WORDGAME_SERVICES_QUEUE_LIMIT", "N",
         "requests that may wait for a worker; more are answered 503 (default 4096)",
         IntSetter(&ServerSettings::queueLimit, 1, 1 << 20)},
        {"--database-connections", "WORDGAME_SERVICES_DATABASE_CONNECTIONS", "N",
         "PostgreSQL connections of this process (default 16; SQLite opens one per worker)",
         IntSetter(&ServerSettings::databaseConnections, 1, 1024)},
        {"--max-header", "WORDGAME_SERVICES_MAX_HEADER", "BYTES",
         "largest request line and headers accepted (default 16384)",
         IntSetter(&ServerSettings::maxHeaderBytes, 1024, 1024 * 1024)},
        {"--max-body", "WORDGAME_SERVICES_MAX_BODY", "BYTES",
         "largest request body accepted, however it is framed (default 524288)",
         IntSetter(&ServerSettings::maxBodyBytes, 1024, 64 * 1024 * 1024)},
        {"--max-connections", "WORDGAME_SERVICES_MAX_CONNECTIONS", "N",
         "open connections in total (default 4096)",
         IntSetter(&ServerSettings::maxConnections, 1, 1 << 20)},
        {"--max-connections-per-address", "WORDGAME_SERVICES_MAX_CONNECTIONS_PER_ADDRESS", "N",
         "open connections from one client address (default 2048)",
         IntSetter(&ServerSettings::maxConnectionsPerAddress, 1, 1 << 20)},
        {"--header-timeout", "WORDGAME_SERVICES_HEADER_TIMEOUT", "SECONDS",
         "time to receive a request's headers (default 10)",
         IntSetter(&ServerSettings::headerTimeoutSeconds, 1, 3600)},
        {"--body-timeout", "WORDGAME_SERVICES_BODY_TIMEOUT", "SECONDS",
         "time to receive a request's body after its headers (default 30)",
         IntSetter(&ServerSettings::bodyTimeoutSeconds, 1, 3600)},
        {"--idle-timeout", "WORDGAME_SERVICES_IDLE_TIMEOUT", "SECONDS",
         "time a kept-alive connection may wait for its next request (default 15)",
         IntSetter(&ServerSettings::idleTimeoutSeconds, 1, 3600)},
        {"--write-timeout", "WORDGAME_SERVICES_WRITE_TIMEOUT", "SECONDS",
         "time to write an answer (default 10)",
         IntSetter(&ServerSettings::writeTimeoutSeconds, 1, 3600)},
        {"--max-requests-per-connection", "WORDGAME_SERVICES_MAX_REQUESTS_PER_CONNECTION", "N",
         "requests one connection may send before it is closed (default 1000)",
         IntSetter(&ServerSettings::maxRequestsPerConnection, 1, 1 << 30)},
        {"--signins-per-minute", "WORDGAME_SERVICES_SIGNINS_PER_MINUTE", "N",
         "sign-ins, and apart from them development codes, per client address (default 1200)",
         IntSetter(&ServerSettings::signinsPerMinute, 1, 1'000'000)},
        {"--refused-signins-per-minute", "WORDGAME_SERVICES_REFUSED_SIGNINS_PER_MINUTE", "N",
         "refused sign-ins per client address before all its sign-ins wait (default 60)",
         IntSetter(&ServerSettings::refusedSigninsPerMinute, 1, 1'000'000)},
        {"--writes-per-minute", "WORDGAME_SERVICES_WRITES_PER_MINUTE", "N",
         "cloud saves and server function calls per player (default 600)",
         IntSetter(&ServerSettings::writesPerMinute, 1, 1'000'000)},
        {"--analytics-per-minute", "WORDGAME_SERVICES_ANALYTICS_PER_MINUTE", "N",
         "analytics batches per player (default 120)",
         IntSetter(&ServerSettings::analyticsBatchesPerMinute, 1, 1'000'000)},
        {"--analytics-events-per-day", "WORDGAME_SERVICES_ANALYTICS_EVENTS_PER_DAY", "N",
         "analytics events kept per player and UTC day (default 10000)",
         IntSetter(&ServerSettings::analyticsEventsPerDay, 1, 100'000'000)},
        {"--sessions-per-player", "WORDGAME_SERVICES_SESSIONS_PER_PLAYER", "N",
         "live sessions per player; a sign-in past it revokes the oldest (default 20)",
         IntSetter(&ServerSettings::sessionsPerPlayer, 1, 10'000)},
        {"--cloud-keys-per-player", "WORDGAME_SERVICES_CLOUD_KEYS_PER_PLAYER", "N",
         "keys a player's cloud store may hold (default 1000)",
         IntSetter(&ServerSettings::cloudKeysPerPlayer, 1, 1'000'000)},
        {"--cloud-bytes-per-player", "WORDGAME_SERVICES_CLOUD_BYTES_PER_PLAYER", "BYTES",
         "bytes of key names and values a player's cloud store may hold (default 1048576)",
         IntSetter(&ServerSettings::cloudBytesPerPlayer, 1024, int64_t{1} << 34)},
        {"--cloud-page-keys", "WORDGAME_SERVICES_CLOUD_PAGE_KEYS", "N",
         "keys per page of a whole-profile load (default 250)",
         IntSetter(&ServerSettings::cloudPageKeys, 1, 100'000)},
        {"--tls-certificate", "WORDGAME_SERVICES_TLS_CERTIFICATE", "FILE",
         "serve HTTPS with this PEM certificate chain (with --tls-key)",
         [](ServerSettings& s, const std::string& v) {
             s.tlsCertificateFile = v;
             return !v.empty();
         }},
        {"--tls-key", "WORDGAME_SERVICES_TLS_KEY", "FILE",
         "the PEM private key of --tls-certificate",
         [](ServerSettings& s, const std::string& v) {
             s.tlsKeyFile = v;
             return !v.empty();
         }},
        {"--allowed-origins", "WORDGAME_SERVICES_ALLOWED_ORIGINS", "ORIGINS",
         "comma-separated browser origins (https://host[:port]) whose pages may call the API "
         "(default none: no CORS headers)",
         ParseOrigins},
        {"--trusted-proxies", "WORDGAME_SERVICES_TRUSTED_PROXIES", "ADDRESSES",
         "comma-separated proxy addresses whose X-Forwarded-For names the client (default none)",
         ParseAddresses},
        {"--word-lists", "WORDGAME_SERVICES_WORD_LISTS", "DIR",
         "the game's word lists for the daily puzzle (default: the installed game data's Text "
         "folder, else the build tree's assets/Text)",
         [](ServerSettings& s, const std::string& v) {
             s.wordListsFolder = v;
             return !v.empty();
         }},
        {"--puzzle-secret", "WORDGAME_SERVICES_PUZZLE_SECRET", "TEXT",
         "the key of the daily puzzle's word, the same for every process (default: one made at "
         "random and kept in the database); prefer the environment variable to the flag, which "
         "other users can read",
         [](ServerSettings& s, const std::string& v) {
             s.puzzleSecret = v;
             return !v.empty();
         }},
        {"--puzzle-requests-per-minute", "WORDGAME_SERVICES_PUZZLE_REQUESTS_PER_MINUTE", "N",
         "daily-puzzle requests per player, and per client address for guests (default 600)",
         IntSetter(&ServerSettings::puzzleRequestsPerMinute, 1, 1'000'000)},
        {"--quiet", "WORDGAME_SERVICES_QUIET", nullptr, "no log line per request",
         [](ServerSettings& s, const std::string& v) {
             // Empty text counts as on, which is the case of a bare switch, while a variable can
             // carry a word. The field holds the opposite of the option: "off" makes quiet false
             // and logRequests true.
             bool quiet = true;
             if (!v.empty() && !ParseBool(v, quiet)) return false;
             s.logRequests = !quiet;
             return true;
         }},
    };
    return options;
}

}  // namespace

// Milliseconds of wall-clock time since the Unix epoch. The value can jump either way when the
// system clock is set, so a difference between two readings is not a dependable duration.
int64_t SystemClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

using Row = OptionRow<ParsedSettings>;

// Every option as a row of the command line's table: the settings', then the program's own.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> all;
        for (const auto& option : Options()) {
            // The lambda's reference is to the element in the static vector of Options(), not to
            // the loop variable, so it stays valid after the loop. Its message names the flag but
            // not the value.
            all.push_back(
                {option.flag, option.value, option.help,
                 [&option](ParsedSettings& parsed, const std::string& value, std::string& error) {
                     if (option.apply(parsed.settings, value)) return true;
                     error = std::string("bad value for ") + option.flag;
                     return false;
                 },
                 option.environment});
        }
        // This row is here so that the option table knows the flag and the usage text lists it;
        // its setter only refuses an empty name and stores nothing.
        all.push_back(
            {"--config", "FILE",
             "read settings from FILE first: one option a line (\"--listen "
             "127.0.0.1:8080\"), '#' starts a comment; the environment and the command "
             "line win over it",
             // Read before everything else (see ParseServerSettings).
             [](ParsedSettings&, const std::string& v, std::string&) { return !v.empty(); },
             "WORDGAME_SERVICES_CONFIG"});
        // It has no environment name and ReadConfigFile refuses it, so a backup can be asked for
        // on the command line alone. A setting left in a file or in the environment cannot turn a
        // server start into a backup.
        all.push_back({"--backup-to", "FILE",
                       "copy the SQLite database, while servers use it, to FILE and stop",
                       [](ParsedSettings& parsed, const std::string& v, std::string&) {
                           parsed.backupTo = v;
                           return !v.empty();
                       }});
        all.push_back({"--help", nullptr, "show this text",
                       [](ParsedSettings& parsed, const std::string&, std::string&) {
                           // The assignment's own value, true, doubles as the report of success.
                           return parsed.help = true;
                       }});
        return all;
    }();
    return rows;
}

// The config file's lines as command-line arguments: "--name value", "--name=value" or a
// switch alone; blank lines and '#' comments skipped.
bool ReadConfigFile(const std::filesystem::path& file, std::vector<std::string>& args,
                    std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the config file " + file.string();
        return false;
    }
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the line an
    // editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // The carriage return is trimmed with the blanks, so a file with Windows line ends reads
        // the same; otherwise it would stick to the value and make a number fail to parse.
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        // A '#' starts a comment only as the first character of the trimmed line. Further along it
        // belongs to the value.
        if (line.empty() || line[0] == '#') continue;
        size_t gap = line.find_first_of(" \t");
        std::string name = line.substr(0, gap);
        // rfind with position 0 tests only the start of the name. Matching by prefix also catches
        // "--config=FILE", and it would catch a new option whose name begins with either of these
        // two. A config file cannot name another one, since the file to read has been chosen by
        // now.
        if (name.rfind("--", 0) != 0 || name.rfind("--config", 0) == 0 ||
            name.rfind("--backup-to", 0) == 0) {
            error = file.string() + ":" + std::to_string(number) + ": not a setting line";
            return false;
        }
        args.push_back(name);
        // "--listen localhost:8080" becomes two arguments, while "--listen=localhost:8080" has no
        // gap and goes on as one. The value is the whole rest of the line, so a list such as "a,
        // b" needs no quotes. The line's end was trimmed above, so a gap always has a value after
        // it.
        if (gap != std::string::npos) {
            std::string value = line.substr(gap);
            value.erase(0, value.find_first_not_of(" \t"));
            args.push_back(value);
        }
    }
    return true;
}

// The --config file the command line or the environment names, if any.
std::optional<std::filesystem::path> ConfigFile(
    const std::vector<std::string>& args,
    const std::function<const char*(const char*)>& environment) {
    std::optional<std::filesystem::path> file;
    // Both the lookup function and its result may be null, and an empty variable counts as unset.
    // The command line is scanned afterwards, so its file takes the place of this one, and of
    // several the last one wins.
    if (const char* named = environment ? environment("WORDGAME_SERVICES_CONFIG") : nullptr;
        named && *named)
        file = named;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--config" && i + 1 < args.size()) file = args[i + 1];
        // 9 is the length of "--config=". With nothing after it the path is empty, and reading the
        // file then fails with an error instead of being skipped.
        if (args[i].rfind("--config=", 0) == 0) file = args[i].substr(9);
    }
    return file;
}

}  // namespace

// Every source writes into the same parsed value, so a setting that a later source does not name
// keeps what an earlier one gave it. On failure error holds the reason and no settings come back.
// Help and backup requests are only recorded in the result; acting on them is left to the caller.
std::optional<ParsedSettings> ParseServerSettings(
    const std::vector<std::string>& args,
    const std::function<const char*(const char*)>& environment, std::string& error) {
    ParsedSettings parsed;
    const std::span<const Row> rows(Rows());
    if (auto file = ConfigFile(args, environment)) {
        std::vector<std::string> lines;
        // The lines go through the same table as command-line arguments, so a setting has the same
        // spelling and the same limits in both places.
        if (!ReadConfigFile(*file, lines, error) ||
            !ApplyOptions(rows, lines, parsed, error, nullptr, true)) {
            // Errors from ReadConfigFile already name the file, while those from the option table
            // may not, so the name is put in front only when it is absent.
            if (error.find(file->string()) == std::string::npos)
                error = file->string() + ": " + error;
            return std::nullopt;
        }
    }
    for (const auto& row : rows) {
        const char* value = environment && row.environment ? environment(row.environment) : nullptr;
        // The row's own message names the flag, which is not what was set here, so it is dropped
        // for one that names the variable.
        std::string ignored;
        // An empty variable is skipped as if it were unset, so it can neither clear a setting nor
        // cause a refusal.
        if (value && *value && !row.apply(parsed, value, ignored)) {
            error = std::string("bad value in ") + row.environment;
            return std::nullopt;
        }
    }
    // A copy, because args is const and the table knows only the long spelling of the help option.
    std::vector<std::string> spelled = args;
    for (auto& arg : spelled)
        if (arg == "-h") arg = "--help";
    // Applied last, so that the command line wins over the file and the environment.
    if (!ApplyOptions(rows, spelled, parsed, error, nullptr, true)) return std::nullopt;
    return parsed;
}

std::string ServerUsage() {
    std::string text =
        "Usage: wordgame-services [OPTION]...\n"
        "The Word Garden game-services backend: accounts, cloud store, server functions and\n"
        "analytics over HTTP + JSON under /v1.\n\n";
    for (const auto& row : Rows()) {
        std::string flag = std::string("  ") + row.name;
        // A switch has no value name, so only its flag is printed; "--listen" prints as "--listen
        // HOST:PORT". The environment line is likewise left out for a row that has no variable.
        if (row.value) flag += std::string(" ") + row.value;
        text += flag + "\n      " + row.help + "\n";
        if (row.environment) text += std::string("      environment: ") + row.environment + "\n";
    }
    return text;
}

}  // namespace wg::server
