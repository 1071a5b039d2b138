#pragma once
// Runs the sequences of every component. Owned by the Engine; components reach it through
// Component::StartSequence.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace wg {

class Component;
class FrameClock;

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind {
        None,
        NextFrame,
        ScaledClock,
        RealClock,
        Condition,
        Handle
    } kind = Kind::None;
    int64_t frame = 0;       // the frame in which the wait began; never ends in that frame
    int64_t untilNanos = 0;  // for the clock waits
    std::function<bool()> condition;
    bool whileTrue = false;
    std::shared_ptr<SequenceStatus> awaited;
};

// One started sequence: its root coroutine, the innermost frame now suspended, and its wait.
struct SequenceRun {
    SequenceScheduler* scheduler = nullptr;
    Ref<Component> owner;
    Component* ownerKey = nullptr;  // for stop-by-owner lookups; never dereferenced
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    SequenceWait wait;
    std::shared_ptr<SequenceStatus> status;
    bool resuming = false;
    bool stopRequested = false;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(const FrameClock& clock) : clock_(clock) {}
    ~SequenceScheduler();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(const SequenceHandle& handle);
    void StopAll(const Component& owner);

    // Resumes every sequence whose wait is over; sequences started meanwhile wait for the next
    // frame. Called once per frame by the engine.
    void ResumeDue();

    size_t RunningCount() const;
    const FrameClock& Clock() const { return clock_; }

private:
    void Resume(SequenceRun& run);
    bool IsDue(const SequenceRun& run) const;
    // Ends a run: destroys its coroutine frames (unless it is inside one of them right now, in
    // which case that happens as soon as it suspends) and records the outcome.
    void End(SequenceRun& run, SequenceOutcome outcome);
    void Sweep();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<SequenceRun>> runs_;
    bool sweepNeeded_ = false;
};

}  // namespace wg
