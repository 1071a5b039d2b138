/*
 * Checks a request's Origin against the allowed list, sets the CORS headers and answers preflights
 * itself.
 */
#include "server/http/Cors.h"

#include <algorithm>

namespace wg::server {

bool HandleCors(const std::vector<std::string>& allowedOrigins, const httplib::Request& request,
                httplib::Response& response) {
    if (allowedOrigins.empty() || !request.has_header("Origin")) return false;
    const std::string origin = request.get_header_value("Origin");
    // Caches must not hand one origin's answer to another.
    response.set_header("Vary", "Origin");
    // An unlisted origin gets no allow header, yet the request goes on to its route.
    if (std::find(allowedOrigins.begin(), allowedOrigins.end(), origin) == allowedOrigins.end())
        return false;
    response.set_header("Access-Control-Allow-Origin", origin);
    // A plain OPTIONS without the request-method header is no preflight, so it is routed like any
    // other call.
    if (request.method != "OPTIONS" || !request.has_header("Access-Control-Request-Method"))
        return false;
    response.status = 204;
    response.set_header("Access-Control-Allow-Methods", "GET, POST");
    response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type, Accept");
    response.set_header("Access-Control-Max-Age", "600");
    return true;
}

}  // namespace wg::server
