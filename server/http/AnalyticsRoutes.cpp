/*
 * Takes in batches of ad events from signed-in players and reports each player's own counts. A
 * batch is checked completely before the store sees it, so one bad event refuses them all. The
 * store is also given a daily allowance, and when it turns a batch down the client is told to wait
 * until the next UTC day.
 */
#include "server/cloud/DailyReward.h"
#include "server/http/Routes.h"

namespace wg::server {
namespace {

constexpr size_t MAX_EVENTS_PER_BATCH = 100;

bool IsNetworkName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        // The cast is needed because std::isalnum is undefined for negative values, which bytes
        // from 0x80 up would be where char is signed.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Returns the checked events or throws, never a part of them. An empty array is allowed and gives
// an empty list.
std::vector<AnalyticsEvent> Events(const nlohmann::json& body) {
    const auto& events = Field(body, "events");
    if (!events.is_array()) throw ApiError(400, "bad_request", "\"events\" must be an array");
    std::vector<std::string> problems;
    if (events.size() > MAX_EVENTS_PER_BATCH)
        problems.push_back("at most " + std::to_string(MAX_EVENTS_PER_BATCH) + " events per batch");
    std::vector<AnalyticsEvent> parsed;
    // Stops at the first problem, unlike the check of cloud save entries, so an oversized batch is
    // refused without reading its events.
    for (size_t i = 0; i < events.size() && problems.empty(); ++i) {
        const auto& e = events[i];
        // Goes in front of field names, as in "events[3].name". The message for an entry that is
        // not an object cuts off the final dot.
        const std::string where = "events[" + std::to_string(i) + "].";
        if (!e.is_object())
            throw ApiError(400, "bad_request",
                           "\"" + where.substr(0, where.size() - 1) + "\" must be an object");
        // A missing name or network becomes empty text and fails the checks below, while a missing
        // "rewarded" simply counts as false.
        auto name = FieldAs<std::string>(e, "name", std::string(), where);
        auto network = FieldAs<std::string>(e, "network", std::string(), where);
        bool rewarded = FieldAs<bool>(e, "rewarded", false, where);
        if (name != "ad_start" && name != "ad_complete") {
            problems.push_back("event " + std::to_string(i) +
                               ": the name must be \"ad_start\" or \"ad_complete\"");
        } else if (!IsNetworkName(network)) {
            problems.push_back("event " + std::to_string(i) +
                               ": the network must be 1 to 32 letters, digits or _");
        } else {
            parsed.push_back({name, network, rewarded});
        }
    }
    if (!problems.empty())
        throw ApiError(400, "validation_failed", "the events were refused", problems);
    return parsed;
}

}  // namespace

void AddAnalyticsRoutes(Router& server, ApiContext& context) {
    server.Post("/v1/analytics/events",
                ForPlayer(context, [&context](const std::string& player, const nlohmann::json& b) {
                    auto events = Events(b);
                    const int64_t perDay = context.settings.analyticsEventsPerDay;
                    if (!context.store.AddEvents(player, events, context.Now(), perDay)) {
                        const int64_t now = context.Now();
                        // Time left until UTC midnight, rounded up to whole seconds so the client
                        // does not come back too early. With 500 ms left, (500 + 999) / 1000 gives
                        // 1, where plain division would give 0 and SendError would leave out the
                        // Retry-After header.
                        throw TooManyRequests(
                            "analytics events today (at most " + std::to_string(perDay) + ")",
                            (MS_PER_DAY - now % MS_PER_DAY + 999) / 1000);
                    }
                    return nlohmann::json{{"accepted", events.size()}};
                }));
    server.Get("/v1/analytics/counts",
               ForPlayer(context, [&context](const std::string& player, const nlohmann::json&) {
                   // Starts as an array, so a player without events gets [] and not null.
                   nlohmann::json counts = nlohmann::json::array();
                   for (const auto& c : context.store.CountEvents(player)) {
                       counts.push_back({{"name", c.event.name},
                                         {"network", c.event.network},
                                         {"rewarded", c.event.rewarded},
                                         {"count", c.count}});
                   }
                   return nlohmann::json{{"counts", counts}};
               }));
}

}  // namespace wg::server
