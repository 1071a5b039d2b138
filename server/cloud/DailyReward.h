#pragma once
// The daily-reward rule: one claim per UTC day; the day count grows by one for each consecutive
// day with a claim, starts again at 1 after a missed day and stays at the popup's last day.
#include <cstdint>
#include <optional>

namespace wg::server {

constexpr int DAILY_REWARD_MAX_DAY = 5;
constexpr int64_t MS_PER_DAY = 86'400'000;

struct RewardState {
    int64_t lastClaimDay = 0;  // days since the Unix epoch, UTC
    int streak = 0;
};

struct RewardDecision {
    int dayCount = 0;  // 0: today's reward was already claimed
    RewardState next;
};

RewardDecision DecideDailyReward(const std::optional<RewardState>& previous, int64_t today);

inline int64_t UtcDay(int64_t nowMs) {
    return nowMs >= 0 ? nowMs / MS_PER_DAY : (nowMs - MS_PER_DAY + 1) / MS_PER_DAY;
}

}  // namespace wg::server
