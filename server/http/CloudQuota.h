#pragma once
// A player's cloud store is bounded in keys and bytes, so that one player cannot fill the disk
// or make every whole-profile load enormous.
#include <string>
#include <vector>

#include "server/http/ApiContext.h"

namespace wg::server {

// Throws a 413 "quota_exceeded" when writing `values` would take the player's store past the
// settings' keys or bytes. Checked before the save's transaction: saves of one player racing
// each other may pass it together, which the per-player write allowance keeps to a few entries.
void CheckCloudQuota(ApiContext& context, const std::string& player,
                     const std::vector<StoredValue>& values);

}  // namespace wg::server
