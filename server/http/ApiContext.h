#pragma once
// What every route handler works with, and the two ways a route is exposed: open to anyone, or
// only to the player a valid session token names.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerSettings.h"
#include "server/auth/DevelopmentIdentity.h"
#include "server/auth/IdentityVerifier.h"
#include "server/http/Router.h"
#include "server/storage/GameStore.h"

namespace wg::server {

// A refusal with the API's status, stable code and message, thrown by a handler.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string code, const std::string& message,
             std::vector<std::string> details = {})
        : std::runtime_error(message),
          status(status),
          code(std::move(code)),
          details(std::move(details)) {}
    int status;
    std::string code;
    std::vector<std::string> details;
};

struct ApiContext {
    const ServerSettings& settings;
    GameStore& store;
    // By the sign-in body's "provider": "googleplay", "apple".
    std::map<std::string, std::vector<std::unique_ptr<IdentityVerifier>>> verifiers;
    std::unique_ptr<DevelopmentIdentity> development;  // null while the development identity is off

    int64_t Now() const { return settings.clock ? settings.clock() : SystemClockMs(); }
};

void SendJson(HttpResponse& response, int status, const nlohmann::json& body);
// The error form; names the request id when the response carries one.
void SendError(HttpResponse& response, const ApiError& error);

using OpenHandler = std::function<nlohmann::json(const nlohmann::json& body)>;
using PlayerHandler =
    std::function<nlohmann::json(const std::string& playerId, const nlohmann::json& body)>;

// Each parses the body (an empty body is an empty object), runs the handler, answers its result
// with 200, and turns every failure into the API's error form; a storage failure is logged and
// answered as "internal".
Handler Open(ApiContext& context, OpenHandler handler);
// Also checks the bearer token first and hands the handler the session's player id.
Handler ForPlayer(ApiContext& context, PlayerHandler handler);

// A field of the body, or a bad_request naming it.
const nlohmann::json& Field(const nlohmann::json& body, const char* name);
std::string TextField(const nlohmann::json& body, const char* name);

}  // namespace wg::server
