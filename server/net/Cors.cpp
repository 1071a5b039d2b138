#include "server/net/Cors.h"

#include <algorithm>

namespace wg::server {
namespace {

// What the game's client sends: bearer tokens and JSON bodies.
constexpr const char* ALLOWED_METHODS = "GET, POST";
constexpr const char* ALLOWED_HEADERS = "Authorization, Content-Type";
// Headers a page's script may read: the request id for a player's report, the wait after a 429.
constexpr const char* EXPOSED_HEADERS = "X-Request-Id, Retry-After";
// How long a browser may reuse a preflight's answer (the longest some browsers keep it).
constexpr const char* MAX_AGE_SECONDS = "600";

}  // namespace

CorsPolicy::CorsPolicy(std::vector<std::string> allowedOrigins)
    : allowedOrigins_(std::move(allowedOrigins)) {}

bool CorsPolicy::Allowed(const std::string& origin) const {
    return std::find(allowedOrigins_.begin(), allowedOrigins_.end(), origin) !=
           allowedOrigins_.end();
}

bool CorsPolicy::AnswerPreflight(const HttpRequest& request, HttpResponse& response) const {
    if (request.method != "OPTIONS" || request.Header("Access-Control-Request-Method").empty() ||
        !Allowed(request.Header("Origin")))
        return false;
    response.status = 204;
    response.body.clear();
    response.headers.emplace_back("Access-Control-Allow-Methods", ALLOWED_METHODS);
    response.headers.emplace_back("Access-Control-Allow-Headers", ALLOWED_HEADERS);
    response.headers.emplace_back("Access-Control-Max-Age", MAX_AGE_SECONDS);
    return true;
}

void CorsPolicy::Decorate(const HttpRequest& request, HttpResponse& response) const {
    if (allowedOrigins_.empty()) return;
    // Every answer varies by Origin once any origin is allowed, those without the header too.
    response.headers.emplace_back("Vary", "Origin");
    const std::string origin = request.Header("Origin");
    if (!Allowed(origin)) return;
    response.headers.emplace_back("Access-Control-Allow-Origin", origin);
    response.headers.emplace_back("Access-Control-Expose-Headers", EXPOSED_HEADERS);
}

}  // namespace wg::server
