#include <limits>
#include <optional>

#include "server/cloud/CloudEntries.h"
#include "server/http/CloudQuota.h"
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

// The save's optional "baseRevision": the revision its client last read.
std::optional<int64_t> BaseRevision(const nlohmann::json& body) {
    auto field = body.find("baseRevision");
    if (field == body.end()) return std::nullopt;
    if (!field->is_number_integer())
        throw ApiError(400, "bad_request", "\"baseRevision\" must be a whole number");
    if (field->is_number_unsigned() &&
        field->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        throw ApiError(400, "bad_request", "\"baseRevision\" is beyond 64 bits");
    return field->get<int64_t>();
}

nlohmann::json ProfileJson(const StoredProfile& profile) {
    return {{"values", profile.values}, {"revision", profile.revision}};
}

}  // namespace

void AddCloudRoutes(Router& server, ApiContext& context) {
    server.Post("/v1/cloud/load",
                ForPlayer(context, [&context](const std::string& player, const nlohmann::json& b) {
                    return ProfileJson(context.store.LoadValues(player, Keys(b)));
                }));
    server.Get("/v1/cloud/all",
               ForPlayer(context, [&context](const std::string& player, const nlohmann::json&) {
                   return ProfileJson(context.store.LoadAllValues(player));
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
                    std::string problem;
                    std::string saveId = RequestIdField(b, "saveId", problem);
                    if (!problem.empty()) throw ApiError(400, "bad_request", problem);
                    CheckCloudQuota(context, player, values);
                    auto result = context.store.SaveValues(player, values, context.Now(),
                                                           BaseRevision(b), saveId);
                    if (!result.saved) {
                        ApiError conflict(409, "conflict",
                                          "the profile is no longer at the save's base "
                                          "revision; nothing was written");
                        conflict.fields["revision"] = result.revision;
                        throw conflict;
                    }
                    return nlohmann::json{{"saved", result.entries}, {"revision", result.revision}};
                }));
}

}  // namespace wg::server
