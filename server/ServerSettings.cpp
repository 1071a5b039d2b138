#include "server/ServerSettings.h"

#include <charconv>
#include <chrono>

namespace wg::server {
namespace {

struct Option {
    const char* flag;
    const char* environment;
    const char* value;  // nullptr: a switch
    const char* help;
    std::function<bool(ServerSettings&, const std::string&)> apply;
};

bool ParseInt(const std::string& text, int64_t minimum, int64_t maximum, int64_t& out) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && out >= minimum &&
           out <= maximum;
}

bool ParseBool(const std::string& text, bool& out) {
    if (text == "1" || text == "true" || text == "on" || text == "yes") return out = true, true;
    if (text == "0" || text == "false" || text == "off" || text == "no") return out = false, true;
    return false;
}

bool ParseListen(ServerSettings& s, const std::string& text) {
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int64_t port = 0;
    if (!ParseInt(text.substr(colon + 1), 0, 65535, port)) return false;
    s.host = text.substr(0, colon);
    s.port = static_cast<int>(port);
    return true;
}

template <class T>
auto IntSetter(T ServerSettings::*field, int64_t minimum, int64_t maximum) {
    return [=](ServerSettings& s, const std::string& text) {
        int64_t value = 0;
        if (!ParseInt(text, minimum, maximum, value)) return false;
        s.*field = static_cast<T>(value);
        return true;
    };
}

const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--listen", "WORDGAME_SERVICES_LISTEN", "HOST:PORT",
         "address to serve on (default 127.0.0.1:8080; port 0 picks a free one)", ParseListen},
        {"--database", "WORDGAME_SERVICES_DATABASE", "URL",
         "sqlite:PATH (default sqlite:wordgame-services.sqlite) or postgresql://...",
         [](ServerSettings& s, const std::string& v) {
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
        {"--threads", "WORDGAME_SERVICES_THREADS", "N",
         "request threads; each open connection holds one (default 64)",
         IntSetter(&ServerSettings::threads, 1, 4096)},
        {"--database-connections", "WORDGAME_SERVICES_DATABASE_CONNECTIONS", "N",
         "PostgreSQL connections of this process (default 16; SQLite opens one per thread)",
         IntSetter(&ServerSettings::databaseConnections, 1, 1024)},
        {"--max-body", "WORDGAME_SERVICES_MAX_BODY", "BYTES",
         "largest request body accepted (default 65536)",
         IntSetter(&ServerSettings::maxBodyBytes, 1024, 64 * 1024 * 1024)},
        {"--allowed-origins", "WORDGAME_SERVICES_ALLOWED_ORIGINS", "ORIGINS",
         "comma-separated origins whose pages may call from a browser (default none)",
         [](ServerSettings& s, const std::string& v) {
             s.allowedOrigins.clear();
             size_t start = 0;
             while (start <= v.size()) {
                 size_t end = v.find(',', start);
                 if (end == std::string::npos) end = v.size();
                 std::string origin = v.substr(start, end - start);
                 // An origin is a scheme and a host (and port), nothing more; "*" is refused.
                 if (origin.rfind("http://", 0) != 0 && origin.rfind("https://", 0) != 0)
                     return false;
                 if (origin.find('/', origin.find("//") + 2) != std::string::npos) return false;
                 s.allowedOrigins.push_back(origin);
                 start = end + 1;
             }
             return true;
         }},
        {"--quiet", "WORDGAME_SERVICES_QUIET", nullptr, "no log line per request",
         [](ServerSettings& s, const std::string& v) {
             bool quiet = true;
             if (!v.empty() && !ParseBool(v, quiet)) return false;
             s.logRequests = !quiet;
             return true;
         }},
    };
    return options;
}

}  // namespace

int64_t SystemClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<ParsedSettings> ParseServerSettings(
    const std::vector<std::string>& args,
    const std::function<const char*(const char*)>& environment, std::string& error) {
    ParsedSettings parsed;
    for (const auto& option : Options()) {
        const char* value = environment ? environment(option.environment) : nullptr;
        if (value && *value && !option.apply(parsed.settings, value)) {
            error = std::string("bad value in ") + option.environment;
            return std::nullopt;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        auto equals = arg.find('=');
        std::string flag = arg.substr(0, equals);
        const Option* option = nullptr;
        for (const auto& candidate : Options()) {
            if (flag == candidate.flag) option = &candidate;
        }
        if (!option) {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (option->value) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!option->apply(parsed.settings, value)) {
            error = "bad value for " + flag;
            return std::nullopt;
        }
    }
    return parsed;
}

std::string ServerUsage() {
    std::string text =
        "Usage: wordgame-services [OPTION]...\n"
        "The Word Garden game-services backend: accounts, cloud store, server functions and\n"
        "analytics over HTTP + JSON under /v1.\n\n";
    for (const auto& option : Options()) {
        std::string flag = std::string("  ") + option.flag;
        if (option.value) flag += std::string(" ") + option.value;
        text +=
            flag + "\n      " + option.help + "\n      environment: " + option.environment + "\n";
    }
    text += "  --help\n      show this text\n";
    return text;
}

}  // namespace wg::server
