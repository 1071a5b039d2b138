/*
 * Serves the routes that sign a player in and out, issue development credentials, and export or
 * delete an account. Sign-in turns a credential into an identity through the verifiers, finds or
 * creates its player, and opens a session whose token is returned to the client while the store
 * gets only its hash. The other account routes go through ForPlayer, so they act on the player
 * whose session token came with the request. Handlers report failure by throwing ApiError, which
 * the wrappers turn into a reply.
 */
#include "engine/core/Log.h"
#include "server/auth/TokenCrypto.h"
#include "server/http/Routes.h"
#include "server/net/RequestScope.h"

namespace wg::server {
namespace {

// Written as hex this makes 64 digits, the length Authenticate demands of a token. Changing one
// without the other would refuse every new session.
constexpr size_t SESSION_TOKEN_BYTES = 32;
constexpr size_t PLAYER_ID_BYTES = 16;

// Throws instead of returning null, so a route that calls this first answers 403 before it looks
// at the account name.
DevelopmentIdentity& Development(ApiContext& context) {
    if (!context.development)
        throw ApiError(403, "forbidden", "the development identity is off on this server");
    return *context.development;
}

std::string Account(const nlohmann::json& body) {
    std::string account = TextField(body, "account");
    if (!IsValidAccountName(account))
        throw ApiError(400, "bad_request", "an account name is 1 to 64 letters, digits or _ - .");
    return account;
}

// The order matters: the address's record of refusals is checked before any verifier runs, since a
// verifier can use up a one-time credential. Player and session are touched only once an identity
// is proved and its subject accepted.
nlohmann::json SignIn(ApiContext& context, const nlohmann::json& body,
                      const std::string& clientAddress) {
    std::string provider = TextField(body, "provider");
    // Picked before the provider is checked, which does no harm: an unknown provider is refused by
    // the next statement, before the field is read.
    const char* credentialField = provider == "apple" ? "identityToken" : "code";
    if (provider != "apple" && provider != "googleplay")
        throw ApiError(400, "bad_request", "\"provider\" must be \"googleplay\" or \"apple\"");
    std::string credential = TextField(body, credentialField);
    int64_t now = context.Now();
    // Guessing codes or tokens: an address whose sign-ins were refused too often waits.
    const std::string refusedKey = "refused " + clientAddress;
    const int64_t refusedPerMinute = context.settings.refusedSigninsPerMinute;
    // This key is charged only in the refusal branch below, so successful sign-ins do not count
    // towards it.
    if (int64_t wait = context.limiter.WaitFor(refusedKey, refusedPerMinute, now))
        throw TooManyRequests("refused sign-ins", wait);
    // Stays as it is when the provider has no verifier. Otherwise each verifier that refuses may
    // replace it, and the client sees the last reason.
    std::string reason = "no verifier for this provider is configured";
    std::optional<Identity> identity;
    // Read only: the map is filled before serving, and every request thread looks in it.
    auto verifiers = context.verifiers.find(provider);
    if (verifiers != context.verifiers.end()) {
        // The verifiers are tried in order and the first to accept settles the identity.
        for (const auto& verifier : verifiers->second) {
            identity = verifier->Verify(credential, now, reason);
            if (identity) break;
        }
    }
    // A control character could end the subject early in one store and not in another (a NUL
    // does in PostgreSQL), making two identities one player.
    if (identity && !IsPrintableText(identity->subject)) {
        identity.reset();
        reason = "the identity's subject holds control characters";
    }
    if (!identity) {
        // The result is ignored because this request is refused with 401 either way; the charge
        // counts against the address's next attempts.
        context.limiter.Take(refusedKey, refusedPerMinute, now);
        Log::Warning(RequestScope::LogPrefix() + "sign-in with " + provider +
                     " refused: " + reason);
        throw ApiError(401, "signin_refused", "sign-in refused: " + reason);
    }
    // With stable ids, the same provider and subject hash to the same id each time, even against a
    // fresh database. The hash is cut to 2 * 16 = 32 hex digits, as long as the random kind. This
    // is only the id for a new player: the one to use is what FindOrCreatePlayer returns.
    std::string newPlayerId =
        context.settings.stablePlayerIds
            ? Sha256Hex(identity->provider + ":" + identity->subject).substr(0, 2 * PLAYER_ID_BYTES)
            : RandomHex(PLAYER_ID_BYTES);
    std::string playerId =
        context.store.FindOrCreatePlayer(identity->provider, identity->subject, newPlayerId, now);
    std::string token = RandomHex(SESSION_TOKEN_BYTES);
    // The lifetime is in seconds and the times are in milliseconds: 3600 adds 3,600,000.
    int64_t expiresAt = now + context.settings.tokenLifetimeSeconds * 1000;
    context.store.CreateSession(Sha256Hex(token), playerId, now, expiresAt,
                                context.settings.sessionsPerPlayer);
    // The one place the token leaves the server in plain form. With only its hash stored, it
    // cannot be shown again later.
    return {{"playerId", playerId}, {"sessionToken", token}, {"expiresAtMs", expiresAt}};
}

// The player's own copy of everything kept of them. Session tokens are kept only as hashes and
// are not part of it; the sessions' times are.
nlohmann::json ExportAccount(ApiContext& context, const std::string& player) {
    auto record = context.store.ExportAccount(player);
    if (!record) throw ApiError(404, "not_found", "no such player");
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, text] : record->profile.values)
        values[key] = {{"type", record->valueTypes[key]}, {"value", text}};
    nlohmann::json sessions = nlohmann::json::array();
    for (const auto& session : record->sessions)
        sessions.push_back(
            {{"createdAtMs", session.createdAtMs}, {"expiresAtMs", session.expiresAtMs}});
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : record->events)
        events.push_back({{"name", e.event.name},
                          {"network", e.event.network},
                          {"rewarded", e.event.rewarded},
                          {"receivedAtMs", e.receivedAtMs}});
    nlohmann::json puzzleEntries = nlohmann::json::array();
    for (const auto& entry : record->puzzleEntries)
        puzzleEntries.push_back({{"puzzle", entry.puzzle},
                                 {"score", entry.score},
                                 {"finishedAtMs", entry.finishedAtMs}});
    // "dailyReward" and "displayName" are null when the player has none, so a reader finds the
    // same fields in every export.
    nlohmann::json exported = {
        {"playerId", player},
        {"identity", {{"provider", record->provider}, {"subject", record->subject}}},
        {"createdAtMs", record->createdAtMs},
        {"cloud", {{"revision", record->profile.revision}, {"values", values}}},
        {"dailyReward", nullptr},
        {"sessions", sessions},
        {"analyticsEvents", events},
        {"puzzle",
         {{"displayName", record->displayName ? nlohmann::json(*record->displayName) : nullptr},
          {"entries", puzzleEntries}}}};
    if (record->dailyReward)
        exported["dailyReward"] = {{"lastClaimDay", record->dailyReward->first},
                                   {"streak", record->dailyReward->second}};
    return exported;
}

}  // namespace

// The handlers keep a reference to `context`, so it must outlive the router. A route added here
// gets its rate limit by path prefix from the table in ApiContext.cpp; a path that matches no rule
// there has none.
void AddAccountRoutes(Router& server, ApiContext& context) {
    server.Post(
        "/v1/dev/code", Open(context, [&context](const nlohmann::json& body) {
            auto& development = Development(context);
            return nlohmann::json{{"code", development.IssueCode(Account(body), context.Now())}};
        }));
    server.Post("/v1/dev/apple-token", Open(context, [&context](const nlohmann::json& body) {
                    auto& development = Development(context);
                    return nlohmann::json{
                        {"identityToken", development.IssueToken(Account(body), context.Now())}};
                }));
    // An Open handler receives only the body, but SignIn needs the client's address too. The
    // wrapper is therefore built for each request and called at once, while the captured request
    // still exists.
    server.Post("/v1/auth/signin", [&context](const HttpRequest& request, HttpResponse& response) {
        Open(context, [&](const nlohmann::json& body) {
            return SignIn(context, body, request.clientAddress);
        })(request, response);
    });
    server.Post("/v1/auth/signout", [&context](const HttpRequest& request, HttpResponse& response) {
        // Authenticated like any route, then the presented token is the one revoked.
        ForPlayer(context, [&](const std::string&, const nlohmann::json&) {
            // Drops "Bearer ", which is 7 characters. ForPlayer has already refused a header
            // without that prefix, so the substr cannot run past the end.
            std::string token = request.Header("Authorization").substr(7);
            context.store.DeleteSession(Sha256Hex(token));
            return nlohmann::json::object();
        })(request, response);
    });
    server.Post("/v1/auth/signout-all",
                ForPlayer(context, [&context](const std::string& player, const nlohmann::json&) {
                    return nlohmann::json{{"revoked", context.store.RevokeSessions(player)}};
                }));
    server.Get("/v1/account/export",
               ForPlayer(context, [&context](const std::string& player, const nlohmann::json&) {
                   return ExportAccount(context, player);
               }));
    // The player to delete comes from the session token, never from the body, which only confirms
    // the wish.
    server.Post("/v1/account/delete", ForPlayer(context, [&context](const std::string& player,
                                                                    const nlohmann::json& body) {
                    // Asked for in so many words: no stray or replayed empty POST deletes a player.
                    if (!FieldAs<bool>(body, "confirm"))
                        throw ApiError(400, "bad_request", "\"confirm\" must be true");
                    context.store.DeleteAccount(player);
                    Log::Info(RequestScope::LogPrefix() +
                              "an account was deleted at its player's "
                              "request");
                    return nlohmann::json{{"deleted", true}};
                }));
}

}  // namespace wg::server
