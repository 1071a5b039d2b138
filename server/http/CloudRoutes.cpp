/*
 * Gives a signed-in player their cloud profile over three routes: a load of named keys, a paged
 * read of everything, and a batch save. Each answer carries the profile's revision, and that
 * number ties the routes together: a page's cursor holds it so that pages of different revisions
 * are never joined, and a save may name it as the base it was made from. A refusal over a changed
 * profile is a 409 with the current revision, so the client knows what it is behind.
 */
#include <algorithm>
#include <cctype>
#include <optional>

#include "server/cloud/CloudEntries.h"
#include "server/http/Routes.h"

namespace wg::server {
namespace {

std::vector<std::string> Keys(const nlohmann::json& body) {
    const auto& keys = Field(body, "keys");
    if (!keys.is_array()) throw ApiError(400, "bad_request", "\"keys\" must be an array");
    // Checked before the loop, so an oversized list costs no key checks and cannot build an
    // equally long list of problems.
    if (keys.size() > MAX_LOAD_KEYS)
        throw ApiError(400, "validation_failed", "too many keys",
                       {"at most " + std::to_string(MAX_LOAD_KEYS) + " keys per load"});
    std::vector<std::string> names;
    std::vector<std::string> problems;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].is_string() && IsValidKey(keys[i].get<std::string>())) {
            names.push_back(keys[i].get<std::string>());
        } else {
            // Bad keys are named by position and gathered, so one answer tells the client about
            // all of them; a single bad key refuses the whole load.
            problems.push_back("key " + std::to_string(i) + " is not a valid key name");
        }
    }
    if (!problems.empty()) throw ApiError(400, "validation_failed", "bad keys", problems);
    return names;
}

nlohmann::json ProfileJson(const StoredProfile& profile) {
    return {{"values", profile.values}, {"revision", profile.revision}};
}

// A page's cursor: the revision the first page was read at, and the last key it gave
// ("7.Coins"). Clients pass it back as it is.
std::string PageCursor(int64_t revision, const std::string& lastKey) {
    return std::to_string(revision) + "." + lastKey;
}

struct PageStart {
    int64_t revision = -1;  // -1: the first page
    std::string afterKey;
};

// Takes apart what PageCursor built: "7.Coins" becomes revision 7 and afterKey "Coins". A query
// without a cursor gives the default PageStart, whose -1 turns off the revision check in
// ProfilePage.
PageStart ParseCursor(const HttpRequest& request) {
    if (request.query.find("cursor=") == std::string::npos) return {};
    auto cursor = request.QueryParameter("cursor");
    const ApiError bad(400, "bad_request", "\"cursor\" is not a cursor this server gave");
    if (!cursor) throw bad;
    // Only the first dot separates, so whatever follows it is taken whole as the key.
    auto dot = cursor->find('.');
    PageStart start;
    // At most 18 digits may stand before the dot, and any such number fits an int64_t, so the
    // stoll below can neither overflow nor meet a sign or a letter.
    if (dot == 0 || dot == std::string::npos || dot > 18 ||
        !std::all_of(cursor->begin(), cursor->begin() + dot, ::isdigit))
        throw bad;
    start.revision = std::stoll(cursor->substr(0, dot));
    start.afterKey = cursor->substr(dot + 1);
    if (!IsValidKey(start.afterKey)) throw bad;
    return start;
}

nlohmann::json ProfilePage(ApiContext& context, const std::string& player, const PageStart& start) {
    bool more = false;
    auto page = context.store.LoadValuesPage(player, start.afterKey, context.settings.cloudPageKeys,
                                             more);
    // A save between two pages would mix two profiles: the client starts again.
    if (start.revision >= 0 && page.revision != start.revision) {
        ApiError conflict(409, "conflict",
                          "the profile changed since the first page; load it again from the start");
        conflict.fields["revision"] = page.revision;
        throw conflict;
    }
    auto json = ProfileJson(page);
    // The last key given is where the next page resumes, as LoadValuesPage's afterKey. This relies
    // on a page that reports more having at least one value. Without "next" the client has reached
    // the end.
    if (more) json["next"] = PageCursor(page.revision, page.values.rbegin()->first);
    return json;
}

}  // namespace

void AddCloudRoutes(Router& server, ApiContext& context) {
    server.Post("/v1/cloud/load",
                ForPlayer(context, [&context](const std::string& player, const nlohmann::json& b) {
                    return ProfileJson(context.store.LoadValues(player, Keys(b)));
                }));
    // The cursor is in the query, which a PlayerHandler does not receive, so the ForPlayer wrapper
    // is made for each request around a lambda that can see the request, and is called at once.
    server.Get("/v1/cloud/all", [&context](const HttpRequest& request, HttpResponse& response) {
        ForPlayer(context, [&](const std::string& player, const nlohmann::json&) {
            return ProfilePage(context, player, ParseCursor(request));
        })(request, response);
    });
    server.Post("/v1/cloud/save",
                ForPlayer(context, [&context](const std::string& player, const nlohmann::json& b) {
                    std::vector<std::string> problems;
                    auto values = ParseSaveEntries(Field(b, "entries"), problems);
                    if (!problems.empty())
                        throw ApiError(400, "validation_failed",
                                       "the batch was refused; nothing "
                                       "was written",
                                       problems);
                    std::string saveId = RequestIdField(b, "saveId");
                    // The revision the client last read; without it the save is unconditional.
                    std::optional<int64_t> baseRevision;
                    // An absent base stays nullopt, but one that is present must be a whole
                    // number: a null here is a bad_request, not an unconditional save.
                    if (b.contains("baseRevision"))
                        baseRevision = FieldAs<int64_t>(b, "baseRevision");
                    const auto& settings = context.settings;
                    auto result = context.store.SaveValues(
                        player, values, context.Now(), baseRevision, saveId,
                        {settings.cloudKeysPerPlayer, settings.cloudBytesPerPlayer});
                    // Looked at before the saved flag, so a save refused for its size is answered
                    // 413 and not mistaken for a revision conflict, which would send the client to
                    // reload in vain.
                    if (result.overQuota)
                        throw ApiError(413, "quota_exceeded",
                                       "the save would take the cloud store past " +
                                           std::to_string(settings.cloudKeysPerPlayer) +
                                           " keys or " +
                                           std::to_string(settings.cloudBytesPerPlayer) +
                                           " bytes; nothing was written");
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
