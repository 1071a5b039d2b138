#include "server/http/ApiContext.h"

#include "engine/core/Log.h"
#include "server/auth/TokenCrypto.h"

namespace wg::server {
namespace {

constexpr size_t SESSION_TOKEN_HEX_LENGTH = 64;

nlohmann::json ParseBody(const HttpRequest& request) {
    if (request.body.empty()) return nlohmann::json::object();
    auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        throw ApiError(400, "bad_request", "the body is not a JSON object");
    return body;
}

// The session's player. A token of the wrong shape is refused without a database look-up.
std::string Authenticate(ApiContext& context, const HttpRequest& request) {
    const std::string header = request.Header("Authorization");
    const std::string prefix = "Bearer ";
    if (header.empty()) throw ApiError(401, "unauthenticated", "no session token");
    if (header.compare(0, prefix.size(), prefix) != 0 ||
        !IsHex(std::string_view(header).substr(prefix.size()), SESSION_TOKEN_HEX_LENGTH))
        throw ApiError(401, "unauthenticated", "the session token is not valid");
    auto session = context.store.FindSession(Sha256Hex(header.substr(prefix.size())));
    if (!session) throw ApiError(401, "unauthenticated", "the session token is not valid");
    if (session->expiresAtMs <= context.Now())
        throw ApiError(401, "session_expired", "the session has expired; sign in again");
    return session->playerId;
}

template <class Run>
void Guarded(HttpResponse& response, Run&& run) {
    try {
        SendJson(response, 200, run());
    } catch (const ApiError& error) {
        SendError(response, error);
    } catch (const StorageError& error) {
        Log::Error(std::string("wordgame-services: storage failed: ") + error.what());
        SendError(response, ApiError(500, "internal", "the server failed; nothing was written"));
    } catch (const std::exception& error) {
        Log::Error(std::string("wordgame-services: request failed: ") + error.what());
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

void SendError(HttpResponse& response, const ApiError& error) {
    nlohmann::json body = {{"code", error.code}, {"message", error.what()}};
    if (!error.details.empty()) body["details"] = error.details;
    if (!response.requestId.empty()) body["requestId"] = response.requestId;
    SendJson(response, error.status, {{"error", body}});
}

Handler Open(ApiContext& context, OpenHandler handler) {
    return [&context, handler = std::move(handler)](const HttpRequest& request,
                                                    HttpResponse& response) {
        Guarded(response, [&] { return handler(ParseBody(request)); });
    };
}

Handler ForPlayer(ApiContext& context, PlayerHandler handler) {
    return [&context, handler = std::move(handler)](const HttpRequest& request,
                                                    HttpResponse& response) {
        Guarded(response, [&] {
            std::string playerId = Authenticate(context, request);
            return handler(playerId, ParseBody(request));
        });
    };
}

const nlohmann::json& Field(const nlohmann::json& body, const char* name) {
    auto field = body.find(name);
    if (field == body.end())
        throw ApiError(400, "bad_request", std::string("the body lacks \"") + name + "\"");
    return *field;
}

std::string TextField(const nlohmann::json& body, const char* name) {
    const auto& field = Field(body, name);
    if (!field.is_string())
        throw ApiError(400, "bad_request", std::string("\"") + name + "\" must be a string");
    return field.get<std::string>();
}

}  // namespace wg::server
