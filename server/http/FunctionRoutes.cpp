#include "server/cloud/CloudEntries.h"
#include "server/http/Routes.h"

namespace wg::server {
namespace {

// The server's current time, stored as the player's "timestamp" and returned as text: the record
// of the last sync. It is the server's own value, so it leaves the profile's revision as it is
// and a client's base stays current after its own stamp.
std::string SetSyncTimestamp(ApiContext& context, const std::string& player) {
    int64_t now = context.Now();
    std::string text = std::to_string(now);
    context.store.SaveServerValue(player, {"timestamp", "long", text}, now);
    return text;
}

// With a "claimId" the claim is answered the same way however often it is repeated, so a client
// whose answer was lost asks again without losing or doubling the day's coins.
std::string GetDailyReward(ApiContext& context, const std::string& player,
                           const nlohmann::json& body) {
    std::string claimId = RequestIdField(body, "claimId");
    return std::to_string(context.store.ClaimDailyReward(player, context.Now(), claimId));
}

}  // namespace

void AddFunctionRoutes(Router& server, ApiContext& context) {
    server.Post(R"(/v1/functions/([A-Za-z0-9_]{1,64}))",
                [&context](const HttpRequest& request, HttpResponse& response) {
                    std::string name = request.matches[1];
                    ForPlayer(context, [&](const std::string& player, const nlohmann::json& body) {
                        std::string result;
                        if (name == "SetSyncTimestamp") {
                            result = SetSyncTimestamp(context, player);
                        } else if (name == "GetDailyReward") {
                            result = GetDailyReward(context, player, body);
                        } else {
                            throw ApiError(404, "not_found", "no server function " + name);
                        }
                        return nlohmann::json{{"result", result}};
                    })(request, response);
                });
}

}  // namespace wg::server
