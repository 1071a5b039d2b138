#pragma once
// What the server counts for its operators, written in the Prometheus text format: requests by
// route and status, their latency as histograms by route, rate-limited answers and database
// errors; the caller adds the gauges it owns (queue depth, open connections). Thread-safe.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace wg::server {

class Metrics {
public:
    // `route`: the route's pattern, or "none" for a path that matches none.
    void CountRequest(const std::string& route, int status, double seconds);
    void CountDatabaseError() { ++databaseErrors_; }

    struct Gauges {
        size_t queueDepth = 0;
        int openConnections = 0;
        uint64_t databaseRetries = 0;  // a counter the store keeps
    };
    std::string Text(const Gauges& gauges);

private:
    // Upper bounds in seconds, as Prometheus client libraries default them.
    static constexpr std::array<double, 11> BUCKETS = {0.005, 0.01, 0.025, 0.05, 0.1, 0.25,
                                                       0.5,   1.0,  2.5,   5.0,  10.0};
    struct Histogram {
        std::array<uint64_t, BUCKETS.size()> counts{};  // per bucket, not yet cumulative
        uint64_t count = 0;
        double sum = 0;
    };

    std::mutex mutex_;
    std::map<std::pair<std::string, int>, uint64_t> requests_;
    std::map<std::string, Histogram> latency_;
    std::atomic<uint64_t> databaseErrors_{0};
};

}  // namespace wg::server
