/*
 * Tallies answered requests, their latency and database failures while the server runs, and
 * renders the tallies as one Prometheus text page on request. CountRequest and Text share the two
 * maps under one mutex, while database errors go through an atomic, so counting one never waits
 * for a page being built. Figures that the class does not keep arrive in Gauges with each call to
 * Text.
 */
#include "server/net/Metrics.h"

#include <cstdio>

namespace wg::server {
namespace {

// A label value with the format's three escapes.
std::string Label(const std::string& value) {
    // A raw newline would end the sample's line and a bare quote would end the label, so a route
    // a"b is written as a\"b and a newline as a backslash followed by n.
    std::string escaped;
    for (char c : value) {
        if (c == '\\' || c == '"') escaped += '\\';
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        escaped += c;
    }
    return escaped;
}

// Seventeen significant digits let a reader recover the exact double, at the price of 0.1 showing
// as 0.10000000000000001. The longest such text has 24 characters, so the buffer holds it.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

void Metrics::CountRequest(const std::string& route, int status, double seconds) {
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    Histogram& histogram = latency_[route];
    // Raises just the first bucket whose bound is not below the time: 0.03 s goes to the 0.05
    // bucket, and so does exactly 0.05. A time over 10 s lands in no bucket and shows only in
    // count and sum.
    for (size_t i = 0; i < BUCKETS.size(); ++i) {
        if (seconds <= BUCKETS[i]) {
            ++histogram.counts[i];
            break;
        }
    }
    ++histogram.count;
    histogram.sum += seconds;
}

std::string Metrics::Text(const Gauges& gauges) {
    std::string text;
    std::lock_guard lock(mutex_);
    text += "# HELP wordgame_requests_total Requests answered, by route and status.\n";
    text += "# TYPE wordgame_requests_total counter\n";
    uint64_t limited = 0;
    for (const auto& [key, count] : requests_) {
        text += "wordgame_requests_total{route=\"" + Label(key.first) + "\",status=\"" +
                std::to_string(key.second) + "\"} " + std::to_string(count) + "\n";
        // The 429 total is summed from the per-route counts, so the two cannot disagree within a
        // page.
        if (key.second == 429) limited += count;
    }
    text +=
        "# HELP wordgame_request_duration_seconds Time from a request's headers to its answer.\n";
    text += "# TYPE wordgame_request_duration_seconds histogram\n";
    for (const auto& [route, histogram] : latency_) {
        const std::string name = "wordgame_request_duration_seconds";
        const std::string label = "route=\"" + Label(route) + "\"";
        // The format wants each bucket to include all the smaller ones, so the stored counts are
        // added up here: 2, 0, 1 is written as 2, 2, 3. The +Inf line takes histogram.count
        // instead, which also covers times beyond the last bound.
        uint64_t cumulative = 0;
        for (size_t i = 0; i < BUCKETS.size(); ++i) {
            cumulative += histogram.counts[i];
            text += name + "_bucket{" + label + ",le=\"" + Number(BUCKETS[i]) + "\"} " +
                    std::to_string(cumulative) + "\n";
        }
        text +=
            name + "_bucket{" + label + ",le=\"+Inf\"} " + std::to_string(histogram.count) + "\n";
        text += name + "_sum{" + label + "} " + Number(histogram.sum) + "\n";
        text += name + "_count{" + label + "} " + std::to_string(histogram.count) + "\n";
    }
    text +=
        "# HELP wordgame_rate_limited_total Requests answered 429 for going past an allowance.\n";
    text += "# TYPE wordgame_rate_limited_total counter\n";
    text += "wordgame_rate_limited_total " + std::to_string(limited) + "\n";
    text += "# HELP wordgame_database_errors_total Requests that failed in the database.\n";
    text += "# TYPE wordgame_database_errors_total counter\n";
    text += "wordgame_database_errors_total " + std::to_string(databaseErrors_.load()) + "\n";
    text += "# HELP wordgame_database_retries_total Transactions run again after losing a race.\n";
    text += "# TYPE wordgame_database_retries_total counter\n";
    text += "wordgame_database_retries_total " + std::to_string(gauges.databaseRetries) + "\n";
    text += "# HELP wordgame_queue_depth Requests waiting for a database worker.\n";
    text += "# TYPE wordgame_queue_depth gauge\n";
    text += "wordgame_queue_depth " + std::to_string(gauges.queueDepth) + "\n";
    text += "# HELP wordgame_open_connections Client connections open now.\n";
    text += "# TYPE wordgame_open_connections gauge\n";
    text += "wordgame_open_connections " + std::to_string(gauges.openConnections) + "\n";
    return text;
}

}  // namespace wg::server
