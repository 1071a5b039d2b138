#pragma once
// Task<T>: asynchronous work written as a coroutine. It starts at once (like a C# async method),
// runs on the main thread, and its result is read by co_await — in another Task, or in a
// Sequence, where the wait is checked once per frame. Errors travel as exceptions through
// co_await. Work that must leave the main thread uses RunInBackground, whose result comes back
// through MainThread::Post, so every continuation runs on the main thread. What such work may
// touch is listed in BackgroundWork.h.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThread.h"
#include "engine/core/Sequence.h"
#include "engine/core/compat/Coroutine.h"

namespace wg {

namespace detail {

template <class T>
struct TaskState {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    bool Done() const { return value.has_value() || error; }
};

template <class T, class Derived>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    // The frame frees itself at the end; the result lives on in the shared state.
    struct Final {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Derived> done) noexcept {
            auto continuation = done.promise().state->continuation;
            done.destroy();
            return continuation ? continuation : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};

}  // namespace detail

template <class T = void>
class Task {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::TaskPromiseBase<T, promise_type> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // A task that is already complete.
    static Task FromResult(T value) {
        auto state = std::make_shared<State>();
        state->value.emplace(std::move(value));
        return Task(state);
    }
    static Task FromError(std::exception_ptr error) {
        auto state = std::make_shared<State>();
        state->error = error;
        return Task(state);
    }

    bool IsDone() const { return state_ && state_->Done(); }
    bool Failed() const { return state_ && state_->error; }
    // The value, or the error rethrown. Only once IsDone().
    T Result() const {
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) { state_->continuation = waiter; }
    // Inside a Sequence the wait is a per-frame check, like any other condition.
    void await_suspend(Sequence::Handle waiter) {
        ConditionAwaiter{[s = state_] { return s->Done(); }, false}.await_suspend(waiter);
    }
    T await_resume() const { return Result(); }

private:
    std::shared_ptr<State> state_;
};

template <>
class Task<void> {
public:
    using State = detail::TaskState<void>;

    struct promise_type : detail::TaskPromiseBase<void, promise_type> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->value.emplace(true); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    static Task Completed() {
        auto state = std::make_shared<State>();
        state->value.emplace(true);
        return Task(state);
    }

    bool IsDone() const { return state_ && state_->Done(); }
    bool Failed() const { return state_ && state_->error; }
    void Result() const {
        if (state_->error) std::rethrow_exception(state_->error);
    }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(std::coroutine_handle<> waiter) { state_->continuation = waiter; }
    void await_suspend(Sequence::Handle waiter) {
        ConditionAwaiter{[s = state_] { return s->Done(); }, false}.await_suspend(waiter);
    }
    void await_resume() const { Result(); }

private:
    std::shared_ptr<State> state_;
};

// A task completed from outside a coroutine (a service callback, a test), on the main thread.
template <class T>
class TaskSource {
public:
    TaskSource() : state_(std::make_shared<typename Task<T>::State>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsDone() const { return state_->Done(); }

    template <class U = T>
    void SetResult(U&& value) requires(!std::is_void_v<T>) {
        if (state_->Done()) return;
        state_->value.emplace(std::forward<U>(value));
        Resume();
    }
    void SetResult() requires std::is_void_v<T> {
        if (state_->Done()) return;
        state_->value.emplace(true);
        Resume();
    }
    void SetError(std::exception_ptr error) {
        if (state_->Done()) return;
        state_->error = error;
        Resume();
    }

private:
    void Resume() {
        if (auto continuation = std::exchange(state_->continuation, {})) continuation.resume();
    }
    std::shared_ptr<typename Task<T>::State> state_;
};

// Runs `work` on the engine's background workers (BackgroundWork); the task completes on the
// main thread in a later frame. A build without threads runs the work itself on the main loop,
// in the next frame, so the caller still goes on before it.
template <class Work, class T = std::invoke_result_t<Work>>
Task<T> RunInBackground(Work work) {
    TaskSource<T> source;
    BackgroundWork::Launch([source, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
                MainThread::Post([source]() mutable { source.SetResult(); });
            } else {
                T value = work();
                MainThread::Post([source, value = std::move(value)]() mutable {
                    source.SetResult(std::move(value));
                });
            }
        } catch (...) {
            MainThread::Post(
                [source, error = std::current_exception()]() mutable { source.SetError(error); });
        }
    });
    return source.GetTask();
}

}  // namespace wg
