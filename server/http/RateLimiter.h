#pragma once
// Token buckets by key ("signin 203.0.113.7", "save <player>"): each holds up to a minute's
// allowance and refills evenly, so a client may burst up to its allowance and then goes at the
// allowed pace. Thread-safe; buckets that have refilled completely are forgotten, so memory
// follows the clients active in the last minute.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace wg::server {

class RateLimiter {
public:
    // Takes one token from `key`'s bucket, which holds `perMinute` at most. 0 when taken;
    // otherwise nothing is taken and the answer is the seconds until one will be there.
    int64_t Take(const std::string& key, int64_t perMinute, int64_t nowMs);
    // Whether Take would succeed now, without taking; the seconds to wait when not (else 0).
    int64_t WaitFor(const std::string& key, int64_t perMinute, int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        int64_t updatedMs;
    };
    Bucket& Refilled(const std::string& key, int64_t perMinute, int64_t nowMs);
    void ForgetFullBuckets(int64_t nowMs);

    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    int64_t lastSweepMs_ = 0;
};

}  // namespace wg::server
