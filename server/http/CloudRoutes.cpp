#include "server/cloud/CloudEntries.h"
#include "server/http/Routes.h"

namespace wg::server {
namespace {

std::vector<std::string> Keys(const nlohmann::json& body) {
    const auto& keys = Field(body, "keys");
    if (!keys.is_array()) throw ApiError(400, "bad_request", "\"keys\" must be an array");
    if (keys.size() > MAX_LOAD_KEYS)
        throw ApiError(400, "validation_failed", "too many keys",
                       {"at most " + std::to_string(MAX_LOAD_KEYS) + " keys per load"});
    std::vector<std::string> names;
    std::vector<std::string> problems;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].is_string() && IsValidKey(keys[i].get<std::string>())) {
            names.push_back(keys[i].get<std::string>());
        } else {
            problems.push_back("key " + std::to_string(i) + " is not a valid key name");
        }
    }
    if (!problems.empty()) throw ApiError(400, "validation_failed", "bad keys", problems);
    return names;
}

}  // namespace

void AddCloudRoutes(Router& server, ApiContext& context) {
    server.Post("/v1/cloud/load",
                ForPlayer(context, [&context](const std::string& player, const nlohmann::json& b) {
                    return nlohmann::json{{"values", context.store.LoadValues(player, Keys(b))}};
                }));
    server.Get("/v1/cloud/all",
               ForPlayer(context, [&context](const std::string& player, const nlohmann::json&) {
                   return nlohmann::json{{"values", context.store.LoadAllValues(player)}};
               }));
    server.Post("/v1/cloud/save",
                ForPlayer(context, [&context](const std::string& player, const nlohmann::json& b) {
                    std::vector<std::string> problems;
                    auto values = ParseSaveEntries(Field(b, "entries"), problems);
                    if (!problems.empty())
                        throw ApiError(400, "validation_failed",
                                       "the batch was refused; nothing "
                                       "was written",
                                       problems);
                    context.store.SaveValues(player, values, context.Now());
                    return nlohmann::json{{"saved", values.size()}};
                }));
}

}  // namespace wg::server
