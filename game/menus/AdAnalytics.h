#pragma once
// Sends the advert events to the game-services analytics sink. One request is in flight at a
// time; events that could not be sent (no backend, a server that errs or hangs) stay queued and
// go with the next attempt, a little later, so a failing service costs one log line per outage
// and never a lost event up to the bound. Beyond the bound the oldest are dropped, with a line.
#include <deque>
#include <optional>

#include "engine/core/Task.h"
#include "services/gameservices/GameServicesClient.h"

class AdAnalytics {
public:
    // Events kept while the service is unreachable.
    static constexpr size_t kMaxPending = 200;
    // Real seconds between attempts after a failure.
    static constexpr double kRetrySeconds = 30;

    void Add(wg::services::AdEvent event);
    // Starts a send when events wait and none is in flight; reads the answer of the last one.
    // `now` is real seconds.
    void Update(double now);

    size_t Pending() const { return pending_.size() + inFlightCount_; }

private:
    std::deque<wg::services::AdEvent> pending_;
    std::optional<wg::Task<void>> inFlight_;
    std::vector<wg::services::AdEvent> inFlightEvents_;
    size_t inFlightCount_ = 0;
    double nextAttemptAt_ = 0;
    bool outageLogged_ = false;
    size_t droppedInOutage_ = 0;
};
