/*
 * Runs HTTP calls through libcurl's multi interface on one worker thread. Send puts a call into
 * incoming_ and wakes the worker; Run takes it over, starts it when it is due, and then either
 * hands the answer to its callback or queues it for a retry. Once taken over, a call belongs to
 * the worker alone, so the mutex guards just incoming_ and stopping_. Closing the transport
 * answers whatever is unfinished, so no caller is left waiting.
 */
#include "services/gameservices/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <vector>

namespace wg::services {
namespace {

using Clock = std::chrono::steady_clock;

// A connection that has not opened in this long will not open: give the retry its chance.
constexpr long CONNECT_TIMEOUT_MS = 3000;
constexpr std::chrono::milliseconds FIRST_BACKOFF{100};
constexpr long MAX_CONNECTIONS = 4;

// The data has no terminating zero, so its length is passed on. Returning less than was offered
// would make curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

// Held by unique_ptr so that its address stays fixed while it moves between lists: curl keeps
// pointers to its buffer, headers and body.
struct HttpTransport::Call {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    // Covers all attempts together, counted from Send, including time spent waiting for a free
    // connection.
    Clock::time_point deadline;
    Clock::time_point notBefore;  // a retry waits for its backoff
    int attempt = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;

    ~Call() { Release(); }
    // Can be repeated, as it leaves both pointers null. A handle must have been removed from the
    // multi handle first.
    void Release() {
        curl_slist_free_all(headers);
        headers = nullptr;
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
    }
};

HttpTransport::HttpTransport(HttpTransportSettings settings) : settings_(std::move(settings)) {
    // A local static, so curl's global set-up runs once, before the first handle, however many
    // transports are made.
    static CurlGlobal global;
    multi_ = curl_multi_init();
    // Further calls wait inside curl for a free connection. A server holds a request thread for
    // every open connection, idle or not, so one game must not open an unbounded number.
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, MAX_CONNECTIONS);
    worker_ = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker still uses the multi handle while it winds down, so the clean-up has to wait for
    // the join.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto call = std::make_unique<Call>();
    call->request = std::move(request);
    call->done = std::move(done);
    call->deadline = Clock::now() + settings_.timeout;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            // Answered here because the worker may already have emptied incoming_ for the last
            // time; a call queued now could be lost.
            call->done({0, "", "the client was closed"});
            return;
        }
        incoming_.push_back(std::move(call));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Call>> waiting;  // new calls and retries not yet started
    std::vector<std::unique_ptr<Call>> running;

    // Serves first attempts and retries alike, so it first drops the old handle and any partial
    // body.
    auto start = [&](Call& call) {
        call.Release();
        call.received.clear();
        ++call.attempt;
        // What is left of the deadline limits this attempt: with 5000 ms left the connect limit is
        // 3000, with 1200 left both limits are 1200. The floor of 1 matters because curl reads 0
        // as no limit of ours.
        long budget = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(call.deadline - Clock::now())
                .count());
        std::string url = settings_.baseUrl + call.request.path;
        call.easy = curl_easy_init();
        curl_easy_setopt(call.easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(call.easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for timeouts, which does not work in a program with
        // several threads.
        curl_easy_setopt(call.easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(call.easy, CURLOPT_TIMEOUT_MS, std::max(budget, 1L));
        curl_easy_setopt(call.easy, CURLOPT_CONNECTTIMEOUT_MS,
                         std::clamp(budget, 1L, CONNECT_TIMEOUT_MS));
        curl_easy_setopt(call.easy, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(call.easy, CURLOPT_WRITEDATA, &call.received);
        curl_easy_setopt(call.easy, CURLOPT_PRIVATE, &call);
        call.headers = curl_slist_append(nullptr, "Content-Type: application/json");
        call.headers = curl_slist_append(call.headers, "Accept: application/json");
        if (!call.request.bearerToken.empty()) {
            std::string auth = "Authorization: Bearer " + call.request.bearerToken;
            call.headers = curl_slist_append(call.headers, auth.c_str());
        }
        curl_easy_setopt(call.easy, CURLOPT_HTTPHEADER, call.headers);
        if (call.request.method == "POST") {
            // curl does not copy the body, unlike the URL above, so it must stay in the Call until
            // the transfer ends.
            curl_easy_setopt(call.easy, CURLOPT_POSTFIELDS, call.request.body.c_str());
            curl_easy_setopt(call.easy, CURLOPT_POSTFIELDSIZE,
                             static_cast<long>(call.request.body.size()));
        } else {
            curl_easy_setopt(call.easy, CURLOPT_HTTPGET, 1L);
        }
        curl_multi_add_handle(multi, call.easy);
    };

    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            for (auto& call : incoming_)
                waiting.push_back(std::move(call));
            incoming_.clear();
        }
        auto now = Clock::now();
        for (auto it = waiting.begin(); it != waiting.end();) {
            if ((*it)->notBefore <= now) {
                start(**it);
                running.push_back(std::move(*it));
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }

        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Handle and result are copied first, because the message does not survive
            // curl_multi_remove_handle.
            CURL* easy = message->easy_handle;
            CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const auto& c) { return c->easy == easy; });
            if (it == running.end()) continue;
            std::unique_ptr<Call> call = std::move(*it);
            running.erase(it);

            HttpResponse response;
            if (result == CURLE_OK) {
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
                response.body = std::move(call->received);
            } else {
                response.failure = curl_easy_strerror(result);
            }
            // A 4xx is an answer, not a failure: the same request would be refused again.
            bool failed = response.status == 0 || response.status >= 500;
            // attempt is 1 after the first start, so the waits are 100, 200, 400 ms and so on. A
            // wait that would reach the deadline is not begun, and the last failure is handed on
            // instead.
            auto backoff = FIRST_BACKOFF * (1 << (call->attempt - 1));
            bool retry = failed && call->request.idempotent &&
                         call->attempt < settings_.maxAttempts &&
                         Clock::now() + backoff < call->deadline;
            if (retry) {
                call->Release();
                call->notBefore = Clock::now() + backoff;
                waiting.push_back(std::move(call));
            } else {
                call->Release();
                // Runs without the mutex, so it may call Send. No transfer advances until it
                // returns, so it must be quick.
                call->done(std::move(response));
            }
        }

        // Sleep until curl has work, a call is sent, or the next retry is due.
        int waitMs = 1000;
        for (const auto& call : waiting) {
            auto due = std::chrono::duration_cast<std::chrono::milliseconds>(call->notBefore -
                                                                             Clock::now());
            // With retries due in 180 and 60 ms the wait shrinks from 1000 to 180 to 60; an
            // overdue one gives 0.
            waitMs = std::clamp(static_cast<int>(due.count()), 0, waitMs);
        }
        curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }

    // Handles must leave the multi handle before Release cleans them up. Waiting calls have none.
    for (auto& call : running)
        curl_multi_remove_handle(multi, call->easy);
    std::vector<std::unique_ptr<Call>> unfinished;
    for (auto& call : running)
        unfinished.push_back(std::move(call));
    for (auto& call : waiting)
        unfinished.push_back(std::move(call));
    {
        std::lock_guard lock(mutex_);
        // Catches calls sent after the loop last emptied the queue but before stopping_ was set.
        for (auto& call : incoming_)
            unfinished.push_back(std::move(call));
        incoming_.clear();
    }
    for (auto& call : unfinished) {
        call->Release();
        // Called outside the lock, so a callback that sends again is refused at once instead of
        // deadlocking.
        call->done({0, "", "the client was closed"});
    }
}

}  // namespace wg::services
