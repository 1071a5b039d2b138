#pragma once
// One request as the routes see it, and the answer they fill in: plain values, so that a route
// runs on a database worker while the connection that carried it waits on the network thread.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wg::server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // without the query
    std::string query;   // after the '?', as sent (not decoded)
    // Names in lower case; a repeated header keeps its first value.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<std::string> matches;  // the route pattern's captures, [0] the whole path
    std::string clientAddress;
    std::string requestId;

    // The query parameter's value, percent-decoded: nullopt when absent or not well-formed.
    std::optional<std::string> QueryParameter(std::string_view name) const {
        size_t start = 0;
        while (start < query.size()) {
            size_t end = std::min(query.find('&', start), query.size());
            std::string_view pair = std::string_view(query).substr(start, end - start);
            if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
                pair[name.size()] == '=')
                return PercentDecoded(pair.substr(name.size() + 1));
            start = end + 1;
        }
        return std::nullopt;
    }

    // The header's value, or an empty text. `name` is matched without regard to case.
    std::string Header(std::string name) const {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [key, value] : headers) {
            if (key == name) return value;
        }
        return {};
    }

private:
    // Null when the text is not well-formed percent-encoding.
    static std::optional<std::string> PercentDecoded(std::string_view text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                out += text[i] == '+' ? ' ' : text[i];
                continue;
            }
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return std::nullopt;
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        }
        return out;
    }
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string requestId;  // named in error answers, so a player's report finds the log line
};

}  // namespace wg::server
