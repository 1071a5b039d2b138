#pragma once
// A list of listeners called in the order they were added. Listeners may add or remove listeners
// (or destroy the object that owns the event) while it is being invoked: Invoke walks a copy.
#include <functional>
#include <utility>
#include <vector>

namespace wg::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }
    void RemoveListener(int token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [token, listener] : snapshot)
            listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastToken_ = 0;
};

}  // namespace wg::ui
