#pragma once
// The two shapes of UI callbacks. Either may be changed by the code it calls, the running one
// included: a call holds on to the listeners it started with until it returns, so a handler that
// removes, replaces or clears itself (or destroys the object that owns the event) never pulls
// the closure it is running out from under itself. Changes take effect from the next call.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wg::ui {

// A list of listeners called in the order they were added.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastToken_,
                                std::make_shared<const Listener>(std::move(listener)));
        return lastToken_;
    }
    void RemoveListener(int token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto running = listeners_;
        for (const auto& [token, listener] : running)
            (*listener)(args...);
    }

private:
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
    int lastToken_ = 0;
};

// One handler, or none.
template <class... Args>
class UiHandler {
public:
    using Function = std::function<void(Args...)>;

    UiHandler() = default;
    UiHandler& operator=(Function handler) {
        handler_ = handler ? std::make_shared<const Function>(std::move(handler)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return handler_ != nullptr; }

    void operator()(Args... args) const {
        if (const auto running = handler_) (*running)(args...);
    }

private:
    std::shared_ptr<const Function> handler_;
};

}  // namespace wg::ui
