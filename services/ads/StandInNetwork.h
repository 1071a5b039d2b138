#pragma once
// What the three stand-in networks share: the name their settings and slots go by, a start
// that takes the network's latency, one interstitial slot per placement, and answers sent
// later that a reset drops on their way (a network's state belongs to one run of the game).
// Each network adds only its own way of being called and of answering.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/ads/StandInSettings.h"
#include "services/ads/StandInSlot.h"

namespace wg::services::ads {

class StandInNetwork {
public:
    explicit StandInNetwork(std::string name);
    StandInNetwork(const StandInNetwork&) = delete;
    StandInNetwork& operator=(const StandInNetwork&) = delete;

    const std::string& Name() const { return name_; }
    const StandInSettings& Settings() const;

    bool IsStarting() const { return start_ == Start::Starting; }
    bool IsStarted() const { return start_ == Start::Started; }
    // Starting at once (unless already started); after the network's latency started when
    // `succeeds`, else back to not started, and then `done(succeeds)`. Whether a second call
    // starts again is the network's rule.
    void BeginStart(bool succeeds, std::function<void(bool succeeded)> done = {});

    // Runs `notify` after `seconds` of real time (see Delivery.h), unless a reset comes first.
    void Later(double seconds, std::function<void()> notify) const;

    // The slot of a placement, made when first asked for.
    StandInSlot& Slot(const std::string& placement);
    // How the placement's ad stands; not requested for one never asked for.
    SlotState SlotStateOf(const std::string& placement) const;

    // Back to launch: not started, no slots, answers on their way dropped.
    void Reset();

private:
    enum class Start { NotStarted, Starting, Started };

    std::string name_;
    Start start_ = Start::NotStarted;
    int generation_ = 0;
    std::map<std::string, std::unique_ptr<StandInSlot>> slots_;
};

}  // namespace wg::services::ads
