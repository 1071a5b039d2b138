#include "server/http/Routes.h"

namespace wg::server {
namespace {

// The server's current time, stored as the player's "timestamp" and returned as text: the sync
// time both copies of the profile are compared by.
std::string SetSyncTimestamp(ApiContext& context, const std::string& player) {
    int64_t now = context.Now();
    std::string text = std::to_string(now);
    context.store.SaveValues(player, {{"timestamp", "long", text}}, now);
    return text;
}

std::string GetDailyReward(ApiContext& context, const std::string& player) {
    return std::to_string(context.store.ClaimDailyReward(player, context.Now()));
}

}  // namespace

void AddFunctionRoutes(Router& server, ApiContext& context) {
    server.Post(R"(/v1/functions/([A-Za-z0-9_]{1,64}))",
                [&context](const HttpRequest& request, HttpResponse& response) {
                    std::string name = request.matches[1];
                    ForPlayer(context, [&](const std::string& player, const nlohmann::json&) {
                        std::string result;
                        if (name == "SetSyncTimestamp") {
                            result = SetSyncTimestamp(context, player);
                        } else if (name == "GetDailyReward") {
                            result = GetDailyReward(context, player);
                        } else {
                            throw ApiError(404, "not_found", "no server function " + name);
                        }
                        return nlohmann::json{{"result", result}};
                    })(request, response);
                });
}

}  // namespace wg::server
