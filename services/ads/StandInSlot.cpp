/*
 * Moves one slot from not requested through loading to ready and showing, and back when the ad is
 * used up or closes. The state sits in a shared Core that later answers reach only through a weak
 * pointer, so an answer on its way does not keep a destroyed slot's state alive. Each answer also
 * carries the generation it was posted under and is dropped if the slot has moved on since. A load
 * must have succeeded before Show can put anything on the screen.
 */
#include "services/ads/StandInSlot.h"

#include <utility>

#include "services/ads/AdScreen.h"
#include "services/ads/Delivery.h"
#include "services/ads/StandInSettings.h"

namespace wg::services::ads {

struct StandInSlot::Core {
    std::string network;
    SlotState state = SlotState::NotRequested;
    // Bumped by every change that makes answers on their way stale.
    int generation = 0;
};

namespace {

// Runs `notify` later, but only while the slot lives and nothing cleared it meanwhile.
template <class Core, class F>
void DeliverIfCurrent(const std::shared_ptr<Core>& core, double seconds, F notify) {
    DeliverAfter(seconds, [weak = std::weak_ptr<Core>(core), generation = core->generation,
                           notify = std::move(notify)]() mutable {
        // The locked pointer keeps the Core alive during notify, so the callback may destroy the
        // slot.
        auto alive = weak.lock();
        if (alive && alive->generation == generation) notify(*alive);
    });
}

}  // namespace

StandInSlot::StandInSlot(std::string network) : core_(std::make_shared<Core>()) {
    core_->network = std::move(network);
}

StandInSlot::~StandInSlot() = default;

SlotState StandInSlot::State() const {
    return core_->state;
}

const std::string& StandInSlot::Network() const {
    return core_->network;
}

bool StandInSlot::Load(std::function<void(bool loaded)> done) {
    if (core_->state != SlotState::NotRequested) return false;
    const StandInSettings& settings = StandIns::Settings(core_->network);
    // Settled at the call, so a settings change during the latency does not alter this load.
    const bool succeeds = !settings.failLoad && !settings.unsupported;
    core_->state = SlotState::Loading;
    ++core_->generation;
    DeliverIfCurrent(core_, settings.loadSeconds, [succeeds, done = std::move(done)](Core& core) {
        // The state is set before done runs, so done may call Show at once, or Load again after a
        // failure.
        core.state = succeeds ? SlotState::Ready : SlotState::NotRequested;
        ++core.generation;
        if (done) done(succeeds);
    });
    return true;
}

StandInSlot::ShowOutcome StandInSlot::Show(std::function<void()> onClicked,
                                           std::function<void(bool completed)> onClosed) {
    if (core_->state != SlotState::Ready) return ShowOutcome::NotReady;
    const StandInSettings& settings = StandIns::Settings(core_->network);
    AdScreen* screen = AdScreen::Current();
    // A failed show uses the ad up, as a real network's does.
    core_->state = SlotState::NotRequested;
    ++core_->generation;
    if (settings.failShow || settings.unsupported || !screen || screen->IsShowing()) {
        return ShowOutcome::Failed;
    }
    AdPresentation presentation;
    presentation.network = core_->network;
    presentation.completes = !settings.stuck;
    presentation.onClicked = std::move(onClicked);
    auto weak = std::weak_ptr<Core>(core_);
    // Taken after the increment above, so it still matches when the ad closes unless Clear came in
    // between.
    const int generation = core_->generation;
    presentation.onClosed = [weak, generation, onClosed = std::move(onClosed)](bool byWatchdog) {
        // The closing is told from the frame's end, so that a handler may destroy the very
        // object whose ad it was.
        DeliverAfter(0, [weak, generation, onClosed, byWatchdog] {
            auto core = weak.lock();
            if (!core || core->generation != generation) return;
            core->state = SlotState::NotRequested;
            ++core->generation;
            // The flag is turned round here: closed by the watchdog means not completed.
            if (onClosed) onClosed(!byWatchdog);
        });
    };
    if (!screen->Present(std::move(presentation))) return ShowOutcome::Failed;
    core_->state = SlotState::Showing;
    return ShowOutcome::Shown;
}

// Leaves the AdScreen alone: an ad already on it is not taken down, but its closing no longer
// reaches onClosed.
void StandInSlot::Clear() {
    core_->state = SlotState::NotRequested;
    ++core_->generation;
}

}  // namespace wg::services::ads
