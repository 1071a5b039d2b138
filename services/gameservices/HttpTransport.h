#pragma once
// HTTP calls to the game-services server on one worker thread (libcurl's multi interface).
// Every call ends, by answer, error or timeout, within its time budget; calls marked idempotent
// are tried again after a failure of the connection or a 5xx answer while budget remains. A call
// that curl cannot even start, and an answer larger than the settings allow, end as failures.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace wg::services {

struct HttpRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // "/v1/cloud/all"
    std::string body;    // JSON, POST only
    std::string bearerToken;
    bool idempotent = false;
};

struct HttpResponse {
    long status = 0;  // 0: no answer (unreachable, reset, timed out)
    std::string body;
    std::string failure;  // why there is no answer
};

struct HttpTransportSettings {
    std::string baseUrl;                       // "http://127.0.0.1:8080"
    std::chrono::milliseconds timeout{10000};  // the whole call, retries included
    int maxAttempts = 3;
    // No answer of the API comes near this; a larger one is a broken server, not data to keep.
    std::size_t maxAnswerBytes = 8u << 20;
};

class HttpTransport {
public:
    explicit HttpTransport(HttpTransportSettings settings);
    // Ends every call still running with a failure ("the client was closed"), then joins.
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // `done` runs once, on the worker thread, and never under the transport's lock. Only a
    // call sent once the transport is closing ends at once, on the sending thread.
    void Send(HttpRequest request, std::function<void(HttpResponse)> done);

private:
    struct Call;
    class Worker;
    void Run();

    HttpTransportSettings settings_;
    std::mutex mutex_;
    std::deque<std::unique_ptr<Call>> incoming_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*, shared with Send() only for the wake-up
    std::thread worker_;
};

}  // namespace wg::services
