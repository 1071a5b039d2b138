/*
 * Holds posted notifications in an engine system and runs them at the end of a frame. DeliverAfter
 * stamps each with a due time and the current frame number, adding the system at first use;
 * LateFrame picks out those that are ready and calls them in the order they were posted.
 */
#include "services/ads/Delivery.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "services/ads/StandInSettings.h"

namespace wg::services::ads {
namespace {

class DeliverySystem final : public EngineSystem {
public:
    void Add(int64_t dueNanos, int64_t postedFrame, std::function<void()> notify) {
        pending_.push_back({dueNanos, postedFrame, std::move(notify)});
    }

    void LateFrame(Engine& engine) override {
        const int64_t now = engine.Clock().UnscaledNanos();
        const int64_t frame = engine.Clock().Frame();
        // A notification may ask for more deliveries; they wait for a later frame.
        std::vector<Pending> due;
        std::vector<Pending> later;
        for (auto& p : pending_) {
            // Both tests must pass. A notification posted in frame 10 with 0 seconds is due at
            // once, but 10 < 10 fails, so it runs in frame 11.
            const bool ready = p.postedFrame < frame && FrameClock::Reached(now, p.dueNanos);
            (ready ? due : later).push_back(std::move(p));
        }
        // Put back before any call, since a notify may reach Add, which pushes to pending_ while
        // the loop below runs over due.
        pending_ = std::move(later);
        for (auto& p : due)
            p.notify();
    }

    void Shutdown(Engine&) override {
        pending_.clear();
        StandIns::ResetNetworks();
    }

private:
    struct Pending {
        int64_t dueNanos;
        int64_t postedFrame;
        std::function<void()> notify;
    };
    std::vector<Pending> pending_;
};

}  // namespace

void DeliverAfter(double seconds, std::function<void()> notify) {
    // With no current engine the notification is dropped, not kept for the next one.
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    auto* system = engine.GetSystem<DeliverySystem>();
    if (!system) system = &engine.AddSystem(std::make_unique<DeliverySystem>());
    const int64_t due =
        engine.Clock().UnscaledNanos() + FrameClock::DurationNanos(static_cast<float>(seconds));
    system->Add(due, engine.Clock().Frame(), std::move(notify));
}

}  // namespace wg::services::ads
