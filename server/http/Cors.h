#pragma once
// Cross-origin calls from pages: a page served from another origin (the game in a browser) may
// call the API only when its origin is one the operator allowed, exactly as written
// ("https://play.example.org"); none is allowed by default. An allowed origin gets its own
// origin back in Access-Control-Allow-Origin (never "*"), and its preflights are answered here.
// No cookies are involved (the session is a bearer token), so credentials are never allowed.
#include <httplib.h>

#include <string>
#include <vector>

namespace wg::server {

// For the pre-routing handler: adds the CORS headers to `response` when the request comes from
// an allowed origin, and returns true when it has answered a preflight itself.
bool HandleCors(const std::vector<std::string>& allowedOrigins, const httplib::Request& request,
                httplib::Response& response);

}  // namespace wg::server
