/*
 * Drives started coroutines from their first step to their end. Start runs the first step at once;
 * after that ResumeDue tests each wait once per pass and resumes those that are over. Endings go
 * through End, which records the outcome in the status shared with the handles and destroys the
 * frames. The emptied run stays in the list until Sweep, so a resumed sequence can start or stop
 * others while ResumeDue walks it.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace wg {

SequenceScheduler::~SequenceScheduler() {
    for (auto& run : runs_) {
        // Handles share the status and can outlive the scheduler, so live runs are marked Stopped
        // here. Runs that already ended have no root and keep their outcome.
        if (run->root) End(*run, SequenceOutcome::Stopped);
    }
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    auto run = std::make_unique<SequenceRun>();
    run->scheduler = this;
    run->owner = Ref<Component>(&owner);
    run->ownerKey = &owner;
    run->root = sequence.Release();
    run->root.promise().run = run.get();
    run->leaf = run->root;
    run->status = std::make_shared<SequenceStatus>();
    // The run lives on the heap, so this reference stays good when the first step starts further
    // sequences and runs_ reallocates.
    SequenceRun& started = *run;
    runs_.push_back(std::move(run));
    SequenceHandle handle(started.status);
    Resume(started);
    return handle;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
    if (!handle.status_) return;
    for (auto& run : runs_) {
        // The shared status identifies the run. One that has ended but not been swept has no root,
        // so stopping it again does nothing.
        if (run->status == handle.status_ && run->root) {
            End(*run, SequenceOutcome::Stopped);
            return;
        }
    }
}

void SequenceScheduler::StopAll(const Component& owner) {
    for (auto& run : runs_) {
        if (run->ownerKey == &owner && run->root) End(*run, SequenceOutcome::Stopped);
    }
}

void SequenceScheduler::ResumeDue() {
    // Sequences started during this pass are appended; they already ran their first step.
    const size_t count = runs_.size();
    // Indexing, not iterators: a resumed sequence may append to runs_ and move its storage.
    for (size_t i = 0; i < count; ++i) {
        SequenceRun& run = *runs_[i];
        if (!run.root) continue;
        Component* owner = run.owner.Get();
        // A disabled owner ends its sequences for good; they are not paused until it is enabled
        // again.
        if (!owner || !owner->IsActiveAndEnabled()) {
            End(run, SequenceOutcome::Stopped);
            continue;
        }
        if (IsDue(run)) Resume(run);
    }
    // Erasing waits until the loop is over, as it would shift the indices still to be visited.
    Sweep();
}

bool SequenceScheduler::IsDue(const SequenceRun& run) const {
    const SequenceWait& wait = run.wait;
    // With wait.frame at 10 nothing is due before frame 11, even a condition that already holds.
    if (clock_.Frame() <= wait.frame) return false;
    switch (wait.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::ScaledClock:
            return FrameClock::Reached(clock_.ScaledNanos(), wait.untilNanos);
        case SequenceWait::Kind::RealClock:
            return FrameClock::Reached(clock_.UnscaledNanos(), wait.untilNanos);
        case SequenceWait::Kind::Condition:
            // whileTrue false waits until the condition returns true; whileTrue true waits until
            // it returns false.
            return wait.condition() != wait.whileTrue;
        case SequenceWait::Kind::Handle:
            // Stopped and Failed end the wait just as Finished does.
            return !wait.awaited || wait.awaited->outcome != SequenceOutcome::Running;
    }
    return true;
}

void SequenceScheduler::Resume(SequenceRun& run) {
    std::coroutine_handle<> leaf = run.leaf;
    // Cleared before resuming, because the body sets its next wait while it runs; clearing
    // afterwards would lose it.
    run.wait = {};
    run.resuming = true;
    leaf.resume();
    run.resuming = false;

    // End already recorded the outcome when the body stopped itself, so this second call keeps it
    // and destroys the frames. This holds even if the body ran to its end.
    if (run.stopRequested) {
        run.stopRequested = false;
        End(run, run.status->outcome == SequenceOutcome::Running ? SequenceOutcome::Stopped
                                                                 : run.status->outcome);
    } else if (run.root.done()) {
        if (auto error = run.root.promise().error) {
            std::string what = "unknown error";
            try {
                // Rethrowing is the way to read the message out of an exception_ptr; types outside
                // std::exception keep the default text.
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Sequence failed: " + what);
            End(run, SequenceOutcome::Failed);
        } else {
            End(run, SequenceOutcome::Finished);
        }
    }
}

void SequenceScheduler::End(SequenceRun& run, SequenceOutcome outcome) {
    // The first outcome recorded wins; later calls cannot change it.
    if (run.status->outcome == SequenceOutcome::Running) run.status->outcome = outcome;
    if (run.resuming) {
        // It is stopping itself from inside; its frames go once it has suspended.
        run.stopRequested = true;
        return;
    }
    if (run.root) {
        run.root.destroy();
        run.root = {};
    }
    run.leaf = {};
    run.wait = {};
    sweepNeeded_ = true;
}

void SequenceScheduler::Sweep() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    std::erase_if(runs_, [](const auto& run) { return !run->root && !run->resuming; });
}

size_t SequenceScheduler::RunningCount() const {
    return std::count_if(runs_.begin(), runs_.end(), [](const auto& run) { return run->root; });
}

}  // namespace wg
