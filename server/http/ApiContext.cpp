/*
 * Wraps the route handlers in the steps they share: authentication where needed, rate limiting,
 * body parsing, and turning a result or an exception into a JSON reply. Open, ForPlayer and
 * ForAnyone differ only in how they treat the session token; each runs its steps inside Guarded,
 * so a handler just returns JSON or throws. The rate limit comes before the body is parsed, so a
 * request over its allowance costs little. The field helpers at the end throw the ApiErrors that
 * Guarded sends.
 */
#include "server/http/ApiContext.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "server/auth/TokenCrypto.h"
#include "server/cloud/CloudEntries.h"
#include "server/net/RequestScope.h"

namespace wg::server {
namespace {

// Two hex digits for each of the 32 random bytes that sign-in puts in a token.
constexpr size_t SESSION_TOKEN_HEX_LENGTH = 64;

// Which routes draw on which allowance, kept by client address (before any sign-in) or by player.
struct RateRule {
    std::string_view pathPrefix;
    bool byPlayer;
    // A pointer to the setting rather than its value: the table is fixed at compile time, while
    // the limit is read from the context's settings on each request.
    int64_t ServerSettings::*perMinute;
    // Rules with the same bucket share one allowance. A player's saves, function calls and account
    // requests all draw on "write".
    const char* bucket;
    const char* what;
};
// The first rule that fits both path and caller is the only one applied, so a narrower prefix must
// stand before a wider one. "/v1/puzzle/" appears twice because its callers may be signed in or
// not.
constexpr RateRule RATE_RULES[] = {
    {"/v1/auth/signin", false, &ServerSettings::signinsPerMinute, "signin", "sign-ins"},
    {"/v1/dev/", false, &ServerSettings::signinsPerMinute, "development", "development codes"},
    {"/v1/cloud/save", true, &ServerSettings::writesPerMinute, "write", "saves"},
    {"/v1/functions/", true, &ServerSettings::writesPerMinute, "write", "saves"},
    {"/v1/account/", true, &ServerSettings::writesPerMinute, "write", "account requests"},
    {"/v1/analytics/events", true, &ServerSettings::analyticsBatchesPerMinute, "analytics",
     "analytics batches"},
    {"/v1/puzzle/", true, &ServerSettings::puzzleRequestsPerMinute, "puzzle", "puzzle requests"},
    {"/v1/puzzle/", false, &ServerSettings::puzzleRequestsPerMinute, "puzzle", "puzzle requests"},
};

// A null `player` means the caller is not signed in and is counted by address. A request that fits
// no rule passes without a limit.
void ApplyRateRule(ApiContext& context, const HttpRequest& request, const std::string* player) {
    for (const auto& rule : RATE_RULES) {
        if (request.path.compare(0, rule.pathPrefix.size(), rule.pathPrefix) != 0) continue;
        if (rule.byPlayer != (player != nullptr)) continue;
        std::string key =
            std::string(rule.bucket) + " " + (player ? *player : request.clientAddress);
        // Zero means the request may go ahead; anything else is the number of seconds to wait.
        if (int64_t wait =
                context.limiter.Take(key, context.settings.*rule.perMinute, context.Now()))
            throw TooManyRequests(rule.what, wait);
        return;
    }
}

// "application/json", in any case, with or without parameters ("; charset=utf-8").
bool IsJsonMediaType(std::string_view contentType) {
    // Without a ';' find returns npos and substr keeps the whole text. For "application/json ;
    // charset=utf-8" the cut leaves a trailing space, which the loop removes.
    auto mediaType = contentType.substr(0, contentType.find(';'));
    while (!mediaType.empty() && (mediaType.back() == ' ' || mediaType.back() == '\t'))
        mediaType.remove_suffix(1);
    constexpr std::string_view JSON = "application/json";
    return mediaType.size() == JSON.size() &&
           std::equal(JSON.begin(), JSON.end(), mediaType.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

nlohmann::json ParseBody(const HttpRequest& request) {
    // Requests without a body, such as most GETs, need no Content-Type and reach the handler as an
    // empty object.
    if (request.body.empty()) return nlohmann::json::object();
    if (!IsJsonMediaType(request.Header("Content-Type")))
        throw ApiError(415, "unsupported_media_type", "the body must be application/json");
    // The parser stops at a NUL byte as at the end of the text, which would let whatever
    // follows it through unread; no JSON text holds a raw NUL.
    auto body = request.body.find('\0') == std::string::npos
                    ? nlohmann::json::parse(request.body, nullptr, false)
                    : nlohmann::json(nlohmann::json::value_t::discarded);
    // Parsing runs with exceptions off, so bad text arrives here as a discarded value. Arrays and
    // bare values are refused too, so handlers can rely on getting an object.
    if (body.is_discarded() || !body.is_object())
        throw ApiError(400, "bad_request", "the body is not one JSON object");
    return body;
}

// The session's player. A token of the wrong shape is refused without a database look-up.
std::string Authenticate(ApiContext& context, const HttpRequest& request) {
    const std::string header = request.Header("Authorization");
    const std::string prefix = "Bearer ";
    if (header.empty()) throw ApiError(401, "unauthenticated", "no session token");
    // The prefix test must come first: it proves the header is long enough for the substr in the
    // second test, which would otherwise throw on a short one.
    if (header.compare(0, prefix.size(), prefix) != 0 ||
        !IsHex(std::string_view(header).substr(prefix.size()), SESSION_TOKEN_HEX_LENGTH))
        throw ApiError(401, "unauthenticated", "the session token is not valid");
    // Sessions are stored under the token's hash, so the look-up has to hash in the same way as
    // sign-in and sign-out do.
    auto session = context.store.FindSession(Sha256Hex(header.substr(prefix.size())));
    if (!session) throw ApiError(401, "unauthenticated", "the session token is not valid");
    // A session is over at its expiry time, not a millisecond later.
    if (session->expiresAtMs <= context.Now())
        throw ApiError(401, "session_expired", "the session has expired; sign in again");
    return session->playerId;
}

// Runs a handler and always leaves a reply. The std::exception branch must stay last, because it
// would also catch the JSON errors listed before it. For storage and unexpected failures the
// details go to the log and the client gets only a general message.
template <class Run>
void Guarded(ApiContext& context, HttpResponse& response, Run&& run) {
    try {
        // run() finishes before SendJson is entered, so a handler that throws has not yet put a
        // result in the response.
        SendJson(response, 200, run());
    } catch (const ApiError& error) {
        SendError(response, error);
    } catch (const nlohmann::json::exception& error) {
        // A value of a type the code did not expect, read somewhere without FieldAs: still the
        // client's mistake, never a server failure.
        Log::Warning(RequestScope::LogPrefix() +
                     "a request body had a wrong type: " + error.what());
        SendError(response, ApiError(400, "bad_request", "the body has a value of the wrong type"));
    } catch (const StorageError& error) {
        context.metrics.CountDatabaseError();
        Log::Error(RequestScope::LogPrefix() + "storage failed: " + error.what());
        SendError(response, ApiError(500, "internal", "the server failed; nothing was written"));
    } catch (const std::exception& error) {
        Log::Error(RequestScope::LogPrefix() + "request failed: " + error.what());
        SendError(response, ApiError(500, "internal", "the server failed; nothing was written"));
    }
}

}  // namespace

void SendJson(HttpResponse& response, int status, const nlohmann::json& body) {
    response.status = status;
    // Replace, not throw, on text that is not UTF-8: a reply must never fail half-way.
    response.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    response.contentType = "application/json";
}

ApiError TooManyRequests(const std::string& what, int64_t retryAfterSeconds) {
    ApiError error(
        429, "too_many_requests",
        "too many " + what + "; try again in " + std::to_string(retryAfterSeconds) + " s");
    // The wait is given twice: in the message for people, and here for SendError to send as a
    // Retry-After header.
    error.retryAfterSeconds = retryAfterSeconds;
    return error;
}

void SendError(HttpResponse& response, const ApiError& error) {
    if (error.retryAfterSeconds > 0)
        response.headers.emplace_back("Retry-After", std::to_string(error.retryAfterSeconds));
    // The error's own fields go in first, so a field named "code" or "message" cannot replace the
    // standard ones set after it.
    nlohmann::json body = error.fields;
    body["code"] = error.code;
    body["message"] = error.what();
    if (!error.details.empty()) body["details"] = error.details;
    if (!response.requestId.empty()) body["requestId"] = response.requestId;
    SendJson(response, error.status, {{"error", body}});
}

// For routes without a session: the token is not looked at, and limits are counted by client
// address. The returned handler owns `handler` but only refers to `context`.
Handler Open(ApiContext& context, OpenHandler handler) {
    return [&context, handler = std::move(handler)](const HttpRequest& request,
                                                    HttpResponse& response) {
        Guarded(context, response, [&] {
            ApplyRateRule(context, request, nullptr);
            return handler(ParseBody(request));
        });
    };
}

Handler ForPlayer(ApiContext& context, PlayerHandler handler) {
    return [&context, handler = std::move(handler)](const HttpRequest& request,
                                                    HttpResponse& response) {
        Guarded(context, response, [&] {
            // Has to come first, since the rate rule is counted by the player found here.
            std::string playerId = Authenticate(context, request);
            ApplyRateRule(context, request, &playerId);
            return handler(playerId, ParseBody(request));
        });
    };
}

// Serves callers with or without a session; the handler sees an empty player id for the latter. A
// token that is sent but not valid is still refused, so an expired session is not silently treated
// as anonymous.
Handler ForAnyone(ApiContext& context, PlayerHandler handler) {
    return [&context, handler = std::move(handler)](const HttpRequest& request,
                                                    HttpResponse& response) {
        Guarded(context, response, [&] {
            std::string playerId;
            if (!request.Header("Authorization").empty())
                playerId = Authenticate(context, request);
            ApplyRateRule(context, request, playerId.empty() ? nullptr : &playerId);
            return handler(playerId, ParseBody(request));
        });
    };
}

// The result refers into `body` and is valid only as long as that object lives unchanged.
const nlohmann::json& Field(const nlohmann::json& body, const char* name) {
    auto field = body.find(name);
    if (field == body.end())
        throw ApiError(400, "bad_request", std::string("the body lacks \"") + name + "\"");
    return *field;
}

std::string RequestIdField(const nlohmann::json& body, const char* name) {
    std::string id = FieldAs<std::string>(body, name, std::string());
    // An absent id is allowed and returned as empty text. An id that is sent but empty is refused,
    // which is why this asks whether the field exists and not whether the text is empty.
    if (body.contains(name) && !IsValidRequestId(id))
        throw ApiError(400, "bad_request",
                       std::string("\"") + name + "\" must be 1 to " +
                           std::to_string(MAX_REQUEST_ID_LENGTH) + " letters, digits, '_' or '-'");
    return id;
}

// Gives no default, unlike RequestIdField, so this is for text a route cannot do without.
std::string TextField(const nlohmann::json& body, const char* name) {
    return FieldAs<std::string>(body, name);
}

}  // namespace wg::server
