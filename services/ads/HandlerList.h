#pragma once
// The handlers of one notification: added and removed by the id Add returns. Handlers run in
// the order they were added; one may add or remove handlers while the list is being run (the
// change applies from the next notification).
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace wg::services::ads {

template <class R, class... Args>
class HandlerList {
public:
    using Handler = std::function<R(Args...)>;

    int Add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

    // Runs every handler. For handlers that answer, the last answer counts: nothing when no
    // handler is there to answer.
    auto Invoke(Args... args) const {
        const auto handlers = handlers_;  // a handler may change the list
        if constexpr (std::is_void_v<R>) {
            for (const auto& entry : handlers)
                entry.second(args...);
        } else {
            std::optional<R> answer;
            for (const auto& entry : handlers)
                answer = entry.second(args...);
            return answer;
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace wg::services::ads
