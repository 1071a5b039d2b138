// The HTTP transport in a page: the browser's fetch (emscripten_fetch) in place of libcurl,
// behind the same contract. Calls run on the main thread's event loop, so `done` runs there,
// always from a later turn of the loop than Send's (never inside Send, and never inside the
// transport's own bookkeeping); each call ends by answer, error or timeout within its budget,
// idempotent calls are tried again after a failed connection or a 5xx answer with the desktop's
// backoff, and an answer larger than the settings allow ends as a failure that is not retried.
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "services/gameservices/HttpTransport.h"

namespace wg::services {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds FIRST_BACKOFF{100};
constexpr const char* CLOSED = "the client was closed";

}  // namespace

struct HttpTransport::Call {
    HttpTransport* owner = nullptr;
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    Clock::time_point deadline;
    int attempt = 0;
    emscripten_fetch_t* fetch = nullptr;  // the attempt in flight
    long timer = 0;                       // the next step: a backoff, or an early end
    bool starting = false;                // inside emscripten_fetch
    bool tooLarge = false;
    std::optional<HttpResponse> early;  // an attempt that ended before emscripten_fetch returned
    std::vector<std::string> headerText;
    std::vector<const char*> headers;  // name, value, ..., nullptr

    std::chrono::milliseconds Left() const {
        return std::max(
            std::chrono::milliseconds(1),
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    }

    void Start() {
        ++attempt;
        tooLarge = false;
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
        // The browser may refuse a request while it is being made and report it at once; the
        // call then ends in a later turn of the loop, like any other.
        starting = true;
        emscripten_fetch_t* started = emscripten_fetch(&attr, url.c_str());
        starting = false;
        if (!early && started) {
            fetch = started;
            return;
        }
        if (!early) early = HttpResponse{0, "", "the request could not be started"};
        timer = emscripten_set_timeout(EndEarly, 0, this);
    }

    static void Ended(emscripten_fetch_t* fetch) {
        auto* call = static_cast<Call*>(fetch->userData);
        HttpResponse response;
        // A status of 0 is no answer at all (refused, reset, or refused by the origin rules).
        response.status = fetch->status;
        if (response.status > 0 && call &&
            fetch->numBytes > call->owner->settings_.maxAnswerBytes) {
            response.status = 0;
            response.failure = "the answer is larger than " +
                               std::to_string(call->owner->settings_.maxAnswerBytes) + " bytes";
            call->tooLarge = true;
        } else if (response.status > 0) {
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
        if (call->starting) {
            call->early = std::move(response);
            return;
        }
        call->Finished(std::move(response));
    }

    static void EndEarly(void* data) {
        auto* call = static_cast<Call*>(data);
        call->timer = 0;
        HttpResponse response = std::move(*call->early);
        call->early.reset();
        call->Finished(std::move(response));
    }

    static void Retry(void* data) {
        auto* call = static_cast<Call*>(data);
        call->timer = 0;
        call->Start();
    }

    void Finished(HttpResponse response) {
        const bool failed = response.status == 0 || response.status >= 500;
        const auto backoff = FIRST_BACKOFF * (1 << (attempt - 1));
        if (failed && !tooLarge && request.idempotent && attempt < owner->settings_.maxAttempts &&
            Clock::now() + backoff < deadline) {
            timer = emscripten_set_timeout(Retry, static_cast<double>(backoff.count()), this);
            return;
        }
        auto& calls = owner->incoming_;
        auto it = std::find_if(calls.begin(), calls.end(),
                               [this](const auto& call) { return call.get() == this; });
        if (it == calls.end()) return;  // ended by the closing transport already
        std::unique_ptr<Call> self = std::move(*it);
        calls.erase(it);
        self->done(std::move(response));
    }
};

HttpTransport::HttpTransport(HttpTransportSettings settings) : settings_(std::move(settings)) {}

HttpTransport::~HttpTransport() {
    // Taken out first: a `done` that sends again is answered at once instead of joining a list
    // being ended.
    stopping_ = true;
    std::deque<std::unique_ptr<Call>> unfinished = std::move(incoming_);
    incoming_.clear();
    // A fetch in flight cannot be taken back safely: it is left to end by itself, with nobody
    // to tell (its handler finds no call and only frees it).
    for (auto& call : unfinished) {
        if (call->fetch) call->fetch->userData = nullptr;
        if (call->timer) emscripten_clear_timeout(call->timer);
    }
    for (auto& call : unfinished)
        call->done({0, "", CLOSED});
}

void HttpTransport::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    if (stopping_) {
        done({0, "", CLOSED});
        return;
    }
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
