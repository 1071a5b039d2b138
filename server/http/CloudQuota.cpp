/*
 * Works out what a player's cloud store would measure once a batch is written, and throws when
 * that passes either limit.
 */
#include "server/http/CloudQuota.h"

namespace wg::server {

void CheckCloudQuota(ApiContext& context, const std::string& player,
                     const std::vector<StoredValue>& values) {
    std::vector<std::string> keys;
    for (const auto& value : values)
        keys.push_back(value.key);
    std::map<std::string, int64_t> stored;
    auto usage = context.store.MeasureCloud(player, keys, stored);
    for (const auto& value : values) {
        auto old = stored.find(value.key);
        if (old == stored.end()) {
            ++usage.keys;
        } else {
            // The stored size comes off before the new one goes on, so an entry measured at 100
            // and replaced by one of 30 lowers the total by 70.
            usage.bytes -= old->second;
        }
        usage.bytes += int64_t(value.key.size() + value.json.size());
    }
    const auto& settings = context.settings;
    // A store that ends exactly at a limit still passes.
    if (usage.keys > settings.cloudKeysPerPlayer || usage.bytes > settings.cloudBytesPerPlayer)
        throw ApiError(413, "quota_exceeded",
                       "the save would take the cloud store past " +
                           std::to_string(settings.cloudKeysPerPlayer) + " keys or " +
                           std::to_string(settings.cloudBytesPerPlayer) +
                           " bytes; nothing was written");
}

}  // namespace wg::server
