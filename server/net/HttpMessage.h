#pragma once
// One request as the routes see it, and the answer they fill in: plain values, so that a route
// runs on a database worker while the connection that carried it waits on the network thread.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace wg::server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // without the query
    // Names in lower case; a repeated header keeps its first value.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<std::string> matches;  // the route pattern's captures, [0] the whole path
    std::string clientAddress;
    std::string requestId;

    // The header's value, or an empty text. `name` is matched without regard to case.
    std::string Header(std::string name) const {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [key, value] : headers) {
            if (key == name) return value;
        }
        return {};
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
