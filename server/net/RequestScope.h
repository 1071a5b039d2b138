#pragma once
// The id of the request this thread is working on, for log lines written deep inside a route:
// set for the length of a scope by the code that runs the route.
#include <string>

namespace wg::server {

class RequestScope {
public:
    explicit RequestScope(const std::string& requestId) : previous_(CURRENT) {
        CURRENT = &requestId;
    }
    ~RequestScope() { CURRENT = previous_; }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

    // "wordgame-services: <id> ", or without the id outside any request.
    static std::string LogPrefix() {
        return CURRENT ? "wordgame-services: " + *CURRENT + " " : "wordgame-services: ";
    }

private:
    static inline thread_local const std::string* CURRENT = nullptr;
    const std::string* previous_;
};

}  // namespace wg::server
