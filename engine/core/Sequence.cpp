/*
 * Implements how sequences suspend and hand over control. A wait records its kind, starting frame
 * and end condition in the shared SequenceRun. Awaiting a child passes the run down and switches
 * straight into it; when the child ends, control goes straight back to the parent. An exception is
 * held in the child's promise until the parent resumes.
 */
#include "engine/core/Sequence.h"

#include <cassert>
#include <utility>

#include "engine/core/SequenceScheduler.h"
#include "engine/core/Time.h"

namespace wg {
namespace {

SequenceRun& RunOf(Sequence::Handle waiter) {
    SequenceRun* run = waiter.promise().run;
    assert(run && "a Sequence can only wait once it is started with StartSequence");
    // The waiter may be a nested child, so the run notes the coroutine that is actually suspended,
    // not the outermost one.
    run->leaf = waiter;
    return *run;
}

int64_t CurrentFrame(const SequenceRun& run) {
    return run.scheduler->Clock().Frame();
}

}  // namespace

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // Without a parent, the no-op handle returns control to whoever resumed the routine.
    if (auto parent = finished.promise().continuation) return parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // Must be set before the child starts, since its first wait looks the run up in RunOf.
    child.run = parent.promise().run;
    child.continuation = parent;
    return handle_;
}

void Sequence::await_resume() {
    // The child stays suspended at its end, so its promise can still be read here.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void SequenceHandle::await_suspend(Sequence::Handle waiter) const noexcept {
    SequenceRun& run = RunOf(waiter);
    run.wait = {};
    run.wait.kind = SequenceWait::Kind::Handle;
    run.wait.frame = CurrentFrame(run);
    run.wait.awaited = status_;
}

void NextFrameAwaiter::await_suspend(Sequence::Handle waiter) const noexcept {
    SequenceRun& run = RunOf(waiter);
    run.wait = {};
    run.wait.kind = SequenceWait::Kind::NextFrame;
    run.wait.frame = CurrentFrame(run);
}

void SecondsAwaiter::await_suspend(Sequence::Handle waiter) const noexcept {
    SequenceRun& run = RunOf(waiter);
    const FrameClock& clock = run.scheduler->Clock();
    run.wait = {};
    run.wait.kind = real ? SequenceWait::Kind::RealClock : SequenceWait::Kind::ScaledClock;
    run.wait.frame = clock.Frame();
    // With the chosen clock at 2 s, a wait of 0.5 s is due at 2.5 s.
    run.wait.untilNanos =
        (real ? clock.UnscaledNanos() : clock.ScaledNanos()) + FrameClock::DurationNanos(seconds);
}

void ConditionAwaiter::await_suspend(Sequence::Handle waiter) noexcept {
    SequenceRun& run = RunOf(waiter);
    run.wait = {};
    run.wait.kind = SequenceWait::Kind::Condition;
    run.wait.frame = CurrentFrame(run);
    // await_ready has already made the first check, so the function can be moved out.
    run.wait.condition = std::move(condition);
    run.wait.whileTrue = whileTrue;
}

}  // namespace wg
