#pragma once
// The route table: a method and a path, matched exactly or as a whole-path pattern, lead to one
// handler. Filled once before serving and only read afterwards, from any thread.
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "server/net/HttpMessage.h"

namespace wg::server {

using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

class Router {
public:
    // How a route runs: on a database worker (the default), or at once on the network thread for
    // a route that touches nothing slow, so that it answers even while the workers are all busy.
    enum class Runs { OnWorker, Inline };

    void Get(const std::string& pattern, Handler handler, Runs runs = Runs::OnWorker);
    void Post(const std::string& pattern, Handler handler, Runs runs = Runs::OnWorker);

    struct Match {
        const Handler* handler = nullptr;  // null: no such route for this method and path
        Runs runs = Runs::OnWorker;
        std::string route;  // the pattern, the same for every path it matches (metrics, logs)
    };
    // Fills request.matches on a match.
    Match Find(HttpRequest& request) const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        bool exact;
        std::regex regex;
        Handler handler;
        Runs runs;
    };
    void Add(const char* method, const std::string& pattern, Handler handler, Runs runs);

    std::vector<Route> routes_;
};

}  // namespace wg::server
