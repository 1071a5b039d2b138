#pragma once
// What every route handler works with, and the two ways a route is exposed: open to anyone, or
// only to the player a valid session token names.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ServerSettings.h"
#include "server/auth/DevelopmentIdentity.h"
#include "server/auth/IdentityVerifier.h"
#include "server/http/RateLimiter.h"
#include "server/http/Router.h"
#include "server/net/Metrics.h"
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
    int64_t retryAfterSeconds = 0;  // > 0: sent as Retry-After
    // More members of the error object where a refusal tells the client what to do next (a
    // conflict's current "revision").
    nlohmann::json fields = nlohmann::json::object();
};

// A 429 telling the client when to come back.
ApiError TooManyRequests(const std::string& what, int64_t retryAfterSeconds);

struct ApiContext {
    const ServerSettings& settings;
    GameStore& store;
    Metrics& metrics;
    // By the sign-in body's "provider": "googleplay", "apple".
    std::map<std::string, std::vector<std::unique_ptr<IdentityVerifier>>> verifiers;
    std::unique_ptr<DevelopmentIdentity> development;  // null while the development identity is off
    RateLimiter limiter;

    int64_t Now() const { return settings.clock ? settings.clock() : SystemClockMs(); }
};

void SendJson(HttpResponse& response, int status, const nlohmann::json& body);
// The error form; names the request id when the response carries one.
void SendError(HttpResponse& response, const ApiError& error);

using OpenHandler = std::function<nlohmann::json(const nlohmann::json& body)>;
using PlayerHandler =
    std::function<nlohmann::json(const std::string& playerId, const nlohmann::json& body)>;

// Each applies the route's allowance (see RATE_RULES), parses the body (an empty body is an
// empty object), runs the handler, answers its result with 200, and turns every failure into the
// API's error form; a storage failure is logged and answered as "internal".
Handler Open(ApiContext& context, OpenHandler handler);
// Also checks the bearer token first and hands the handler the session's player id.
Handler ForPlayer(ApiContext& context, PlayerHandler handler);
// For a route that guests may use too: without an Authorization header the handler gets an
// empty player id (and the address's allowance applies); a token that is sent must be valid.
Handler ForAnyone(ApiContext& context, PlayerHandler handler);

// Every field of a request is read through FieldAs: a field `name` of `object` as a T
// (std::string, bool, int64_t, or nlohmann::json for any value). Absent: `fallback` when there
// is one, else a bad_request naming the field. Of another type: a bad_request naming the field
// as `where` + `name` ("events[2].name") and the type it must have.
template <class T>
T FieldAs(const nlohmann::json& object, const std::string& name,
          std::optional<T> fallback = std::nullopt, const std::string& where = "") {
    auto field = object.is_object() ? object.find(name) : object.end();
    if (field == object.end()) {
        if (fallback) return *fallback;
        throw ApiError(400, "bad_request", "the body lacks \"" + where + name + "\"");
    }
    auto wrongType = [&](const char* type) {
        return ApiError(400, "bad_request", "\"" + where + name + "\" must be " + type);
    };
    if constexpr (std::is_same_v<T, std::string>) {
        if (!field->is_string()) throw wrongType("a string");
        return field->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!field->is_boolean()) throw wrongType("true or false");
        return field->template get<bool>();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (!field->is_number_integer() ||
            (field->is_number_unsigned() &&
             field->template get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())))
            throw wrongType("a whole number");
        return field->template get<int64_t>();
    } else {
        static_assert(std::is_same_v<T, nlohmann::json>);
        return *field;
    }
}

// The optional request id `name` ("saveId", "claimId") of the body, empty when absent; a
// bad_request when it is there but not a valid id.
std::string RequestIdField(const nlohmann::json& body, const char* name);

// A field of the body, or a bad_request naming it.
const nlohmann::json& Field(const nlohmann::json& body, const char* name);
std::string TextField(const nlohmann::json& body, const char* name);

}  // namespace wg::server
