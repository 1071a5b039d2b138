/*
 * Works out a claim from the previous state and today's day number alone; the caller must store
 * `next` for the streak to continue.
 */
#include "server/cloud/DailyReward.h"

#include <algorithm>

namespace wg::server {

RewardDecision DecideDailyReward(const std::optional<RewardState>& previous, int64_t today) {
    if (previous && previous->lastClaimDay == today) return {0, *previous};
    bool consecutive = previous && previous->lastClaimDay == today - 1;
    // With the last claim on day 100 at streak 5, day 101 gives min(6, 5) = 5, while day 102 gives
    // 1.
    int day = consecutive ? std::min(previous->streak + 1, DAILY_REWARD_MAX_DAY) : 1;
    return {day, {today, day}};
}

}  // namespace wg::server
