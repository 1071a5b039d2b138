#include "services/ads/StandInNetwork.h"

#include <utility>

#include "services/ads/Delivery.h"

namespace wg::services::ads {

StandInNetwork::StandInNetwork(std::string name) : name_(std::move(name)) {}

const StandInSettings& StandInNetwork::Settings() const {
    return StandIns::Settings(name_);
}

void StandInNetwork::BeginStart(bool succeeds, std::function<void(bool succeeded)> done) {
    if (start_ == Start::NotStarted) start_ = Start::Starting;
    Later(Settings().loadSeconds, [this, succeeds, done = std::move(done)] {
        start_ = succeeds ? Start::Started : Start::NotStarted;
        if (done) done(succeeds);
    });
}

void StandInNetwork::Later(double seconds, std::function<void()> notify) const {
    // The networks are statics of the process: `this` outlives every delivery.
    DeliverAfter(seconds, [this, generation = generation_, notify = std::move(notify)] {
        // An answer queued in generation 0 finds 1 here after one Reset and is dropped, so it
        // cannot touch the new run's start state.
        if (generation == generation_) notify();
    });
}

StandInSlot& StandInNetwork::Slot(const std::string& placement) {
    auto& slot = slots_[placement];
    if (!slot) slot = std::make_unique<StandInSlot>(name_);
    return *slot;
}

SlotState StandInNetwork::SlotStateOf(const std::string& placement) const {
    // Looks the slot up without Slot(), which would create one just for being asked.
    const auto found = slots_.find(placement);
    return found == slots_.end() ? SlotState::NotRequested : found->second->State();
}

void StandInNetwork::Reset() {
    start_ = Start::NotStarted;
    ++generation_;
    slots_.clear();
}

}  // namespace wg::services::ads
