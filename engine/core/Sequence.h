#pragma once
// Sequences: frame-stepped routines written as C++20 coroutines and owned by a component.
//
//   Sequence FadeIn(Image& image) {
//       for (float t = 0; t < 1; t += Time::DeltaTime() / 0.3f) { ...; co_await NextFrame(); }
//       co_await WaitSeconds(0.5f);
//   }
//   StartSequence(FadeIn(image));
//
// StartSequence runs the routine at once up to its first wait. Every frame, after the
// components' OnFrame, the scheduler resumes each sequence whose wait is over. A wait never
// ends in the frame it began. `co_await Child()` runs another routine inline: the parent goes on
// in the same frame the child ends. A sequence ends, without running further, when its owner is
// disabled or destroyed, or when it is stopped.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/compat/Coroutine.h"

namespace wg {

class SequenceScheduler;
struct SequenceRun;

// How a sequence ended, for whoever waits on it.
enum class SequenceOutcome { Running, Finished, Stopped, Failed };

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceRun* run = nullptr;            // the top-level run this frame belongs to
        std::coroutine_handle<> continuation;  // the parent, when awaited as a child
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it inline as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// Shared state of a started sequence, readable after it is gone.
struct SequenceStatus {
    SequenceOutcome outcome = SequenceOutcome::Running;
};

// Returned by StartSequence; cheap to copy; stays valid after the sequence ends.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsRunning() const { return status_ && status_->outcome == SequenceOutcome::Running; }
    SequenceOutcome Outcome() const {
        return status_ ? status_->outcome : SequenceOutcome::Stopped;
    }
    bool Valid() const { return static_cast<bool>(status_); }
    bool operator==(const SequenceHandle& other) const { return status_ == other.status_; }

    // Waiting on a handle inside another sequence ends on the first frame it is no longer running.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Sequence::Handle waiter) const noexcept;
    SequenceOutcome await_resume() const noexcept { return Outcome(); }

private:
    friend class SequenceScheduler;
    explicit SequenceHandle(std::shared_ptr<SequenceStatus> status) : status_(std::move(status)) {}
    std::shared_ptr<SequenceStatus> status_;
};

// ---- Waits -------------------------------------------------------------------------------

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const noexcept;
    void await_resume() const noexcept {}
};

// Seconds of the scaled game clock, or of real time.
struct SecondsAwaiter {
    float seconds;
    bool real;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle waiter) const noexcept;
    void await_resume() const noexcept {}
};

// Until the condition is true (or, with `whileTrue`, while it is). The first check is at once.
struct ConditionAwaiter {
    std::function<bool()> condition;
    bool whileTrue;
    bool await_ready() const { return condition() != whileTrue; }
    void await_suspend(Sequence::Handle waiter) noexcept;
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter NextFrame() {
    return {};
}
inline SecondsAwaiter WaitSeconds(float seconds) {
    return {seconds, false};
}
inline SecondsAwaiter WaitRealSeconds(float seconds) {
    return {seconds, true};
}
inline ConditionAwaiter WaitUntil(std::function<bool()> condition) {
    return {std::move(condition), false};
}
inline ConditionAwaiter WaitWhile(std::function<bool()> condition) {
    return {std::move(condition), true};
}

}  // namespace wg
