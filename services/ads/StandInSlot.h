#pragma once
// One interstitial slot of a stand-in network: not requested, loading, ready or showing. A load
// takes the network's latency and may fail by its settings; a show puts the ready ad on the
// installed AdScreen. Every answer arrives later through DeliverAfter, never inside the call,
// and never after the slot is cleared or destroyed.
#include <functional>
#include <memory>
#include <string>

namespace wg::services::ads {

enum class SlotState { NotRequested, Loading, Ready, Showing };

class StandInSlot {
public:
    explicit StandInSlot(std::string network);
    ~StandInSlot();
    StandInSlot(const StandInSlot&) = delete;
    StandInSlot& operator=(const StandInSlot&) = delete;

    SlotState State() const;
    const std::string& Network() const;

    // Starts loading unless the slot is already loading, ready or showing (then false, and
    // `done` is never called). `done(true)` once the ad is ready, `done(false)` when the load
    // failed; both after the network's latency.
    bool Load(std::function<void(bool loaded)> done);

    enum class ShowOutcome { Shown, NotReady, Failed };
    // Puts the ready ad on screen. Failed when the settings say so, when no screen is installed
    // or the screen is busy; the ad is used up either way except when NotReady. `onClosed(true)`
    // when the ad completed, `(false)` when the watchdog had to close it.
    ShowOutcome Show(std::function<void()> onClicked, std::function<void(bool completed)> onClosed);

    // Back to not requested; answers still on their way are dropped.
    void Clear();

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace wg::services::ads
