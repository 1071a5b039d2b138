#pragma once
// Cross-origin access for the browser build: pages of the allowed origins may call the API, and
// no others. The API authenticates by bearer token, never by cookie, so no answer allows
// credentials, and none names "*": the allowed origin is echoed, with Vary: Origin, so a cache
// never hands one origin's answer to another.
#include <string>
#include <vector>

#include "server/net/HttpMessage.h"

namespace wg::server {

class CorsPolicy {
public:
    explicit CorsPolicy(std::vector<std::string> allowedOrigins);

    // A preflight (OPTIONS with Origin and Access-Control-Request-Method) from an allowed
    // origin: fills the 204 answer and returns true. Anything else is left to the routes.
    bool AnswerPreflight(const HttpRequest& request, HttpResponse& response) const;
    // Adds the headers an answer to an allowed origin carries (nothing while none is allowed).
    void Decorate(const HttpRequest& request, HttpResponse& response) const;

private:
    bool Allowed(const std::string& origin) const;

    std::vector<std::string> allowedOrigins_;
};

}  // namespace wg::server
