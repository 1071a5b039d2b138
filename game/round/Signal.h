#pragma once
// How the round's models tell their views that something changed, without knowing them: the
// model owns a Signal and emits it after its own state has changed; a view subscribes and keeps
// the Subscription for as long as it wants the calls (as a member, so a destroyed view is never
// called). Handlers run in the order they subscribed. A handler may end any subscription, or add
// new ones, while it runs: the emission goes through the handlers subscribed when it began and
// skips those that ended since; new ones hear from the next emission on.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Ends its handler's calls when it is reset or destroyed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> token) : token_(std::move(token)) {}
    void Reset() { token_.reset(); }
    explicit operator bool() const { return token_ != nullptr; }

private:
    std::shared_ptr<void> token_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        std::erase_if(handlers_, [](const Entry& e) { return e.alive.expired(); });
        auto token = std::make_shared<char>();
        handlers_.push_back({token, std::make_shared<const Handler>(std::move(handler))});
        return Subscription(std::move(token));
    }

    void Emit(Args... args) const {
        // A copy: handlers may subscribe, end subscriptions or destroy this signal's owner.
        const std::vector<Entry> running = handlers_;
        for (const Entry& entry : running) {
            if (!entry.alive.expired()) (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        std::weak_ptr<void> alive;
        std::shared_ptr<const Handler> handler;
    };
    std::vector<Entry> handlers_;
};
