/*
 * Collects advert events and sends them in batches, polling for the answer instead of blocking the
 * caller. Add only queues; Update must be called repeatedly, since it first settles a finished
 * request and then starts the next. A failed batch returns to the queue and waits out the retry
 * delay.
 */
#include "game/menus/AdAnalytics.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

void AdAnalytics::Add(wg::services::AdEvent event) {
    pending_.push_back(std::move(event));
    // Events in flight count too: with 150 being sent and 51 waiting, the total of 201 drops the
    // oldest waiting one.
    if (pending_.size() + inFlightCount_ <= kMaxPending) return;
    pending_.pop_front();
    // Only the first drop is logged until a send succeeds and resets the count.
    if (droppedInOutage_++ == 0)
        wg::Log::Warning("Analytics: more than " + std::to_string(kMaxPending) +
                         " advert events unsent; dropping the oldest");
}

void AdAnalytics::Update(double now) {
    if (inFlight_ && inFlight_->IsDone()) {
        std::string reason;
        try {
            inFlight_->Result();
        } catch (const std::exception& e) {
            reason = e.what();
            if (reason.empty()) reason = "unknown error";
        }
        inFlight_.reset();
        inFlightCount_ = 0;
        if (reason.empty()) {
            if (outageLogged_) wg::Log::Info("Analytics: advert events are being sent again");
            outageLogged_ = false;
            droppedInOutage_ = 0;
        } else {
            // Back in front, in their order, ahead of what came meanwhile.
            pending_.insert(pending_.begin(), inFlightEvents_.begin(), inFlightEvents_.end());
            while (pending_.size() > kMaxPending)
                pending_.pop_front();
            nextAttemptAt_ = now + kRetrySeconds;
            if (!outageLogged_)
                wg::Log::Info("Analytics unavailable (" + reason + "); keeping advert events to " +
                              "send later");
            outageLogged_ = true;
        }
        inFlightEvents_.clear();
    }
    // Only a failure moves nextAttemptAt_, so after a success new events go out at once.
    if (inFlight_ || pending_.empty() || now < nextAttemptAt_) return;
    // This copy is what a failed send puts back.
    inFlightEvents_.assign(pending_.begin(), pending_.end());
    inFlightCount_ = inFlightEvents_.size();
    pending_.clear();
    try {
        inFlight_ = wg::services::GameServices::Client().SendAnalytics(inFlightEvents_);
    } catch (...) {
        // The client promises not to throw; one that does is treated like a failed send.
        wg::TaskSource<void> failed;
        failed.SetError(std::current_exception());
        inFlight_ = failed.GetTask();
    }
}
