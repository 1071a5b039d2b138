// The HTTP transport in a page: the browser's fetch (emscripten_fetch) in place of libcurl,
// behind the same contract. Calls run on the main thread's event loop, so `done` runs there;
// each call ends by answer, error or timeout within its budget, and idempotent calls are tried
// again after a failed connection or a 5xx answer, with the desktop's backoff.
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "services/gameservices/HttpTransport.h"

namespace wg::services {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds FIRST_BACKOFF{100};

}  // namespace

struct HttpTransport::Call {
    HttpTransport* owner = nullptr;
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    Clock::time_point deadline;
    int attempt = 0;
    emscripten_fetch_t* fetch = nullptr;  // the attempt in flight
    long retryTimer = 0;                  // the backoff before the next attempt
    std::vector<std::string> headerText;
    std::vector<const char*> headers;  // name, value, ..., nullptr

    std::chrono::milliseconds Left() const {
        return std::max(
            std::chrono::milliseconds(1),
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    }

    void Start() {
        ++attempt;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(Left().count());
        attr.requestHeaders = headers.data();
        if (request.method == "POST") {
            attr.requestData = request.body.data();
            attr.requestDataSize = request.body.size();
        }
        attr.userData = this;
        attr.onsuccess = Ended;
        attr.onerror = Ended;
        const std::string url = owner->settings_.baseUrl + request.path;
        fetch = emscripten_fetch(&attr, url.c_str());
    }

    static void Ended(emscripten_fetch_t* fetch) {
        auto* call = static_cast<Call*>(fetch->userData);
        HttpResponse response;
        // A status of 0 is no answer at all (refused, reset, or refused by the origin rules).
        response.status = fetch->status;
        if (response.status > 0) {
            response.body.assign(fetch->data, fetch->numBytes);
        } else if (call && Clock::now() >= call->deadline) {
            response.failure = "timed out";
        } else {
            response.failure =
                fetch->statusText[0] ? fetch->statusText : "the server did not answer";
        }
        emscripten_fetch_close(fetch);
        if (!call) return;  // the transport was closed meanwhile
        call->fetch = nullptr;
        call->Finished(std::move(response));
    }

    static void Retry(void* data) {
        auto* call = static_cast<Call*>(data);
        call->retryTimer = 0;
        call->Start();
    }

    void Finished(HttpResponse response) {
        const bool failed = response.status == 0 || response.status >= 500;
        const auto backoff = FIRST_BACKOFF * (1 << (attempt - 1));
        if (failed && request.idempotent && attempt < owner->settings_.maxAttempts &&
            Clock::now() + backoff < deadline) {
            retryTimer = emscripten_set_timeout(Retry, static_cast<double>(backoff.count()), this);
            return;
        }
        auto& calls = owner->incoming_;
        auto it = std::find_if(calls.begin(), calls.end(),
                               [this](const auto& call) { return call.get() == this; });
        std::unique_ptr<Call> self = std::move(*it);
        calls.erase(it);
        self->done(std::move(response));
    }
};

HttpTransport::HttpTransport(HttpTransportSettings settings) : settings_(std::move(settings)) {}

HttpTransport::~HttpTransport() {
    // A fetch in flight cannot be taken back safely: it is left to end by itself, with nobody
    // to tell (its handler finds no call and only frees it).
    for (auto& call : incoming_) {
        if (call->fetch) call->fetch->userData = nullptr;
        if (call->retryTimer) emscripten_clear_timeout(call->retryTimer);
        call->done({0, "", "the client was closed"});
    }
}

void HttpTransport::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto call = std::make_unique<Call>();
    call->owner = this;
    call->request = std::move(request);
    call->done = std::move(done);
    call->deadline = Clock::now() + settings_.timeout;
    call->headerText = {"Content-Type", "application/json", "Accept", "application/json"};
    if (!call->request.bearerToken.empty()) {
        call->headerText.push_back("Authorization");
        call->headerText.push_back("Bearer " + call->request.bearerToken);
    }
    for (const std::string& text : call->headerText)
        call->headers.push_back(text.c_str());
    call->headers.push_back(nullptr);
    Call& started = *call;
    incoming_.push_back(std::move(call));
    started.Start();
}

}  // namespace wg::services
