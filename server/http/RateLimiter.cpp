/*
 * Take and WaitFor both lock mutex_ and then go through Refilled, which sweeps old buckets,
 * creates or tops up the one asked for, and returns a reference to it. The helpers take no lock
 * themselves. Time comes only from nowMs, so callers must share one clock.
 */
#include "server/http/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace wg::server {
namespace {

constexpr int64_t MINUTE_MS = 60'000;

int64_t SecondsUntilOne(double tokens, int64_t perMinute) {
    double missing = 1.0 - tokens;
    // Needs perMinute above zero. With 0.25 tokens at 20 a minute, 0.75 * 60 / 20 = 2.25 rounds up
    // to 3 seconds.
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(missing * 60.0 / perMinute)));
}

}  // namespace

RateLimiter::Bucket& RateLimiter::Refilled(const std::string& key, int64_t perMinute,
                                           int64_t nowMs) {
    // Sweeping comes before the lookup so that nothing is erased while the reference is held.
    ForgetFullBuckets(nowMs);
    auto [at, fresh] = buckets_.try_emplace(key, Bucket{double(perMinute), nowMs});
    Bucket& bucket = at->second;
    // If time steps back, updatedMs stays put, so no span is credited twice.
    if (!fresh && nowMs > bucket.updatedMs) {
        bucket.tokens = std::min<double>(
            perMinute, bucket.tokens + double(nowMs - bucket.updatedMs) * perMinute / MINUTE_MS);
        bucket.updatedMs = nowMs;
    }
    return bucket;
}

void RateLimiter::ForgetFullBuckets(int64_t nowMs) {
    // A bucket untouched for a minute is full again: it is the same as no bucket.
    if (nowMs - lastSweepMs_ < MINUTE_MS) return;
    lastSweepMs_ = nowMs;
    std::erase_if(buckets_, [nowMs](const auto& entry) {
        return nowMs - entry.second.updatedMs >= MINUTE_MS;
    });
}

int64_t RateLimiter::Take(const std::string& key, int64_t perMinute, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Bucket& bucket = Refilled(key, perMinute, nowMs);
    if (bucket.tokens < 1.0) return SecondsUntilOne(bucket.tokens, perMinute);
    bucket.tokens -= 1.0;
    return 0;
}

int64_t RateLimiter::WaitFor(const std::string& key, int64_t perMinute, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Bucket& bucket = Refilled(key, perMinute, nowMs);
    return bucket.tokens < 1.0 ? SecondsUntilOne(bucket.tokens, perMinute) : 0;
}

}  // namespace wg::server
