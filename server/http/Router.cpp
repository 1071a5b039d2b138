/*
 * Get and Post pass Add a fixed method name, and Add keeps routes in the order they were
 * registered. Find returns the first route that fits, so an earlier pattern hides a later one that
 * overlaps it. The handler pointer it returns points into routes_.
 */
#include "server/http/Router.h"

namespace wg::server {

void Router::Get(const std::string& pattern, Handler handler, Runs runs) {
    Add("GET", pattern, std::move(handler), runs);
}

void Router::Post(const std::string& pattern, Handler handler, Runs runs) {
    Add("POST", pattern, std::move(handler), runs);
}

void Router::Add(const char* method, const std::string& pattern, Handler handler, Runs runs) {
    // A dot alone does not make a pattern: such a path is compared literally.
    bool exact = pattern.find_first_of("()[]{}*+?\\|^$") == std::string::npos;
    routes_.push_back({method, pattern, exact, exact ? std::regex() : std::regex(pattern),
                       std::move(handler), runs});
}

Router::Match Router::Find(HttpRequest& request) const {
    for (const auto& route : routes_) {
        if (route.method != request.method) continue;
        if (route.exact) {
            if (route.pattern != request.path) continue;
            // Same layout as the regex case: the whole path comes first.
            request.matches = {request.path};
        } else {
            std::smatch found;
            if (!std::regex_match(request.path, found, route.regex)) continue;
            request.matches.assign(found.begin(), found.end());
        }
        return {&route.handler, route.runs, route.pattern};
    }
    return {};
}

}  // namespace wg::server
