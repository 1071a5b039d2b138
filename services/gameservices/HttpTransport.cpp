/*
 * Sends HTTP requests with libcurl on one worker thread and hands each result to the caller's
 * callback. Send queues a Call under the mutex and wakes the worker, which moves it to its own
 * waiting list, starts it once it is due, lets curl drive the transfers, and then finishes it or
 * puts it back for a retry. The incoming queue and the stopping flag are shared under the mutex;
 * the waiting and running lists belong to the worker alone. Closing sets the flag, wakes and joins
 * the worker, and only then frees the multi handle.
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
// Doubles from one retry to the next: 100 ms after the first attempt, 200 ms after the second.
constexpr std::chrono::milliseconds FIRST_BACKOFF{100};
constexpr long MAX_CONNECTIONS = 4;
constexpr int IDLE_WAIT_MS = 1000;
constexpr const char* CLOSED = "the client was closed";

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Negative once the time has passed, and cut to whole milliseconds: 0.9 ms ahead reads as 0.
// Callers clamp the result to the range they need.
long MillisecondsUntil(Clock::time_point when) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count());
}

}  // namespace

// One request through all its attempts. curl keeps raw pointers to this object and into its
// request body, so it lives behind a unique_ptr: moving it between lists leaves its address
// unchanged.
struct HttpTransport::Call {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    Clock::time_point deadline;
    Clock::time_point notBefore;  // a retry waits for its backoff
    int attempt = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    std::size_t maxAnswerBytes = 0;
    bool tooLarge = false;

    ~Call() { Release(); }
    // Resets both pointers, so running it again, as the destructor does after Finish, frees
    // nothing twice. A handle that was added to the multi handle must be removed from it first.
    void Release() {
        curl_slist_free_all(headers);
        headers = nullptr;
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
    }
    void Finish(HttpResponse response) {
        Release();
        done(std::move(response));
    }

    static size_t Collect(char* data, size_t size, size_t count, void* self) {
        auto& call = *static_cast<Call*>(self);
        // Checked before appending, so `received` never grows past the limit. With a limit of 1000
        // and 900 bytes held, a piece of 100 still fits and one of 101 ends the transfer.
        if (call.received.size() + size * count > call.maxAnswerBytes) {
            call.tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        call.received.append(data, size * count);
        return size * count;
    }
};

// The worker thread's side: the calls waiting for their (next) attempt and those under way.
class HttpTransport::Worker {
public:
    explicit Worker(HttpTransport& transport)
        : transport_(transport), multi_(static_cast<CURLM*>(transport.multi_)) {}

    void Run() {
        while (TakeIncoming()) {
            StartDue();
            int active = 0;
            curl_multi_perform(multi_, &active);
            FinishTransfers();
            // A wake-up sent before this poll begins makes it return at once, so a call queued
            // after TakeIncoming does not sit out the wait.
            curl_multi_poll(multi_, nullptr, 0, WaitMs(), nullptr);
        }
        EndUnfinished();
    }

private:
    // Moves newly sent calls into `waiting_`; false once the transport is closing.
    bool TakeIncoming() {
        std::lock_guard lock(transport_.mutex_);
        if (transport_.stopping_) return false;
        for (auto& call : transport_.incoming_)
            waiting_.push_back(std::move(call));
        transport_.incoming_.clear();
        return true;
    }

    void StartDue() {
        const auto now = Clock::now();
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            // A new call keeps the default `notBefore`, the clock's epoch, so it is due at once.
            if ((*it)->notBefore > now) {
                ++it;
                continue;
            }
            std::unique_ptr<Call> call = std::move(*it);
            it = waiting_.erase(it);
            if (StartAttempt(*call)) {
                running_.push_back(std::move(call));
            } else {
                // The callback may call Send here: that adds to `incoming_`, not to `waiting_`, so
                // the iterator stays valid.
                call->Finish({0, "", "the request could not be started"});
            }
        }
    }

    bool StartAttempt(Call& call) {
        call.Release();
        // A retry must not inherit the partial answer or the size verdict of the attempt before
        // it.
        call.received.clear();
        call.tooLarge = false;
        call.maxAnswerBytes = transport_.settings_.maxAnswerBytes;
        ++call.attempt;
        call.easy = curl_easy_init();
        if (!call.easy || !Configure(call)) return false;
        return curl_multi_add_handle(multi_, call.easy) == CURLM_OK;
    }

    bool Configure(Call& call) {
        const long budget = MillisecondsUntil(call.deadline);
        const std::string url = transport_.settings_.baseUrl + call.request.path;
        CURL* easy = call.easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // curl reads a timeout of 0 as no limit of ours, hence the floor of 1 ms. With 10000 ms
        // left the connection gets 3000; with 1200 left both limits are 1200; past the deadline
        // both are 1.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(budget, 1L));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         std::clamp(budget, 1L, CONNECT_TIMEOUT_MS));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Call::Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &call);
        call.headers = curl_slist_append(nullptr, "Content-Type: application/json");
        call.headers = curl_slist_append(call.headers, "Accept: application/json");
        if (!call.request.bearerToken.empty()) {
            const std::string auth = "Authorization: Bearer " + call.request.bearerToken;
            call.headers = curl_slist_append(call.headers, auth.c_str());
        }
        if (!call.headers) return false;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, call.headers);
        if (call.request.method == "POST") {
            // curl does not copy the body: it must stay unchanged in the call until the transfer
            // ends. The explicit size keeps a zero byte from cutting it short.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, call.request.body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE,
                             static_cast<long>(call.request.body.size()));
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        return true;
    }

    void FinishTransfers() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message is no longer valid once the handle is removed, so its handle and result
            // are copied out first.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi_, easy);
            auto it = std::find_if(running_.begin(), running_.end(),
                                   [&](const auto& c) { return c->easy == easy; });
            if (it == running_.end()) continue;
            std::unique_ptr<Call> call = std::move(*it);
            running_.erase(it);
            HttpResponse response = Response(*call, result);
            Settle(std::move(call), std::move(response));
        }
    }

    // Any curl error leaves the status at 0 and the body empty, even if part of an answer had
    // arrived. The size check comes before curl's own text, which would only speak of a write
    // error.
    static HttpResponse Response(Call& call, CURLcode result) {
        HttpResponse response;
        if (result == CURLE_OK) {
            curl_easy_getinfo(call.easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(call.received);
        } else if (call.tooLarge) {
            response.failure =
                "the answer is larger than " + std::to_string(call.maxAnswerBytes) + " bytes";
        } else {
            response.failure = curl_easy_strerror(result);
        }
        return response;
    }

    // Retries a failed idempotent call while attempts and budget remain; ends the rest.
    void Settle(std::unique_ptr<Call> call, HttpResponse response) {
        const bool failed = response.status == 0 || response.status >= 500;
        // `attempt` is at least 1 here, as StartAttempt has counted the attempt. A 4xx answer is
        // final, and so is a failure whose backoff would reach the deadline: with 80 ms left, a
        // 100 ms backoff is not begun.
        const auto backoff = FIRST_BACKOFF * (1 << (call->attempt - 1));
        const bool retry = failed && !call->tooLarge && call->request.idempotent &&
                           call->attempt < transport_.settings_.maxAttempts &&
                           Clock::now() + backoff < call->deadline;
        if (!retry) {
            call->Finish(std::move(response));
            return;
        }
        call->Release();
        call->notBefore = Clock::now() + backoff;
        waiting_.push_back(std::move(call));
    }

    // Until curl has work, a call is sent, or the next retry is due.
    int WaitMs() const {
        long wait = IDLE_WAIT_MS;
        // `wait` only shrinks, ending at the nearest retry. An overdue one makes it 0, so the poll
        // does not block.
        for (const auto& call : waiting_)
            wait = std::clamp(MillisecondsUntil(call->notBefore), 0L, wait);
        return static_cast<int>(wait);
    }

    void EndUnfinished() {
        std::vector<std::unique_ptr<Call>> unfinished;
        for (auto& call : running_) {
            // Handles leave the multi handle before Finish cleans them up.
            curl_multi_remove_handle(multi_, call->easy);
            unfinished.push_back(std::move(call));
        }
        for (auto& call : waiting_)
            unfinished.push_back(std::move(call));
        {
            // The lock covers only the move. Finishing under it would deadlock if a callback
            // called Send, which takes the same mutex.
            std::lock_guard lock(transport_.mutex_);
            for (auto& call : transport_.incoming_)
                unfinished.push_back(std::move(call));
            transport_.incoming_.clear();
        }
        for (auto& call : unfinished)
            call->Finish({0, "", CLOSED});
    }

    HttpTransport& transport_;
    CURLM* multi_;
    std::vector<std::unique_ptr<Call>> waiting_;  // new calls and retries not yet started
    std::vector<std::unique_ptr<Call>> running_;
};

HttpTransport::HttpTransport(HttpTransportSettings settings) : settings_(std::move(settings)) {
    // A function-local static is initialised once, even with several threads, so curl's global
    // setup precedes the first multi handle.
    static CurlGlobal global;
    multi_ = curl_multi_init();
    // Further calls wait inside curl for a free connection. A server holds a request thread for
    // every open connection, idle or not, so one game must not open an unbounded number.
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, MAX_CONNECTIONS);
    // Started last, because the worker uses `multi_` from its first turn.
    worker_ = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // Waits for the worker to end the unfinished calls, so their callbacks run before this
    // returns. It must not be reached from a callback on the worker, which cannot join itself.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto call = std::make_unique<Call>();
    call->request = std::move(request);
    call->done = std::move(done);
    // The budget starts here, so time in the queue and in backoffs counts against it.
    call->deadline = Clock::now() + settings_.timeout;
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            incoming_.push_back(std::move(call));
            call = nullptr;
        }
    }
    // Still held only if the transport was closing; the callback then runs here, after the lock is
    // gone.
    if (call) {
        call->Finish({0, "", CLOSED});
        return;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Run() {
    Worker(*this).Run();
}

}  // namespace wg::services
