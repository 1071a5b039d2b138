#include "server/net/HttpListener.h"

// Boost 1.74's awaitable.hpp uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast.hpp>
#include <boost/beast/ssl.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "server/http/ApiContext.h"
#include "server/http/Router.h"
#include "server/net/ClientAddress.h"
#include "server/net/Cors.h"
#include "server/net/Metrics.h"
#include "server/net/RequestScope.h"
#include "server/net/WorkerPool.h"

namespace wg::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::use_awaitable;
using Clock = std::chrono::steady_clock;

// What one read asks the socket for; the connection's buffer holds the headers and this much.
constexpr size_t READ_CHUNK = 16 * 1024;
// How long, and how much, a refused request's remaining bytes are read and dropped.
constexpr auto LINGER_TIME = std::chrono::seconds(1);
constexpr size_t LINGER_BYTES = 1024 * 1024;

// Runs `work` on a worker and resumes the caller on `executor` with true, or at once with false
// when the workers' queue is full.
template <class Token>
auto RunOnWorker(WorkerPool& workers, asio::any_io_executor executor, std::function<void()> work,
                 Token&& token) {
    return asio::async_initiate<Token, void(bool)>(
        [&workers, executor](auto handler, std::function<void()> job) {
            auto done = std::make_shared<decltype(handler)>(std::move(handler));
            bool queued = workers.TrySubmit([done, executor, job = std::move(job)] {
                job();
                asio::post(executor, [done] { (*done)(true); });
            });
            if (!queued) asio::post(executor, [done] { (*done)(false); });
        },
        token, std::move(work));
}

// An error answer in the API's form, as Beast sends it.
http::response<http::string_body> ErrorAnswer(int status, const char* code, std::string message,
                                              const std::string& requestId) {
    HttpResponse filled;
    filled.requestId = requestId;
    SendError(filled, ApiError(status, code, std::move(message)));
    http::response<http::string_body> answer{static_cast<http::status>(status), 11};
    answer.set(http::field::content_type, filled.contentType);
    answer.set("X-Request-Id", requestId);
    answer.body() = std::move(filled.body);
    return answer;
}

// Why a request could not be read, as the answer it gets; a status of 0 closes without one
// (the client went away or never started a request).
struct ReadRefusal {
    int status = 0;
    const char* code = "";
    const char* message = "";
};

ReadRefusal RefusalFor(const beast::error_code& error, bool started) {
    if (error == http::error::header_limit)
        return {431, "too_large", "the request headers are too large"};
    if (error == http::error::body_limit || error == http::error::buffer_overflow)
        return {413, "too_large", "the request body is too large"};
    if (error == beast::error::timeout)
        return started ? ReadRefusal{408, "timeout", "the request took too long to arrive"}
                       : ReadRefusal{};
    if (error == http::error::end_of_stream || error == http::error::partial_message ||
        error == asio::error::eof || error == asio::error::connection_reset ||
        error == asio::error::operation_aborted)
        return {};
    return {400, "bad_request", "the request is not valid HTTP/1.1"};
}

// Six hex digits that tell this process's request ids from another's. Not a secret, so not
// drawn from the crypto library.
std::string ProcessTag() {
    char tag[8];
    std::snprintf(tag, sizeof tag, "%06x", std::random_device()() & 0xffffffu);
    return tag;
}

}  // namespace

class HttpListener::Impl {
public:
    Impl(const ServerSettings& settings, const Router& router, WorkerPool& workers,
         Metrics& metrics)
        : settings_(settings),
          router_(router),
          workers_(workers),
          metrics_(metrics),
          cors_(settings.allowedOrigins),
          idPrefix_(ProcessTag()) {
        if (settings.tlsCertificateFile.has_value() != settings.tlsKeyFile.has_value())
            throw std::runtime_error("TLS needs both a certificate file and a key file");
        if (settings.tlsCertificateFile) {
            tls_ = std::make_unique<ssl::context>(ssl::context::tls_server);
            tls_->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                              ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                              ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
            // Throw, naming the file's problem, when either cannot be read.
            tls_->use_certificate_chain_file(settings.tlsCertificateFile->string());
            tls_->use_private_key_file(settings.tlsKeyFile->string(), ssl::context::pem);
        }
    }

    int Bind(const std::string& host, int port) {
        beast::error_code error;
        auto address = asio::ip::make_address(host, error);
        if (error) return 0;
        tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor_.open(endpoint.protocol(), error);
        // Address reuse allows a restart over connections left in TIME_WAIT; no SO_REUSEPORT,
        // so a port another server holds fails to bind instead of being shared with it.
        if (!error) acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) {
            acceptor_.close(error);
            return 0;
        }
        return acceptor_.local_endpoint().port();
    }

    void Run() {
        asio::co_spawn(io_, Accept(), asio::detached);
        std::vector<std::thread> others;
        for (int i = 1; i < settings_.ioThreads; ++i)
            others.emplace_back([this] { RunGuarded(); });
        RunGuarded();
        for (auto& thread : others)
            thread.join();
    }

    void Stop() { io_.stop(); }
    void Close() {
        beast::error_code ignored;
        acceptor_.close(ignored);
    }
    int OpenConnections() {
        std::lock_guard lock(mutex_);
        return open_;
    }

private:
    // Holds one of the connection slots for as long as the connection lives.
    class Slot {
    public:
        Slot(Impl& owner, std::string address) : owner_(owner), address_(std::move(address)) {}
        ~Slot() {
            std::lock_guard lock(owner_.mutex_);
            --owner_.open_;
            if (--owner_.perAddress_[address_] == 0) owner_.perAddress_.erase(address_);
        }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        Impl& owner_;
        std::string address_;
    };

    void RunGuarded() {
        for (;;) {
            try {
                io_.run();
                return;
            } catch (const std::exception& e) {
                Log::Error(std::string("wordgame-services: network thread failed: ") + e.what());
            }
        }
    }

    bool Admit(const std::string& address) {
        std::lock_guard lock(mutex_);
        int& fromAddress = perAddress_[address];
        // A trusted proxy carries every player behind it: only the total bounds it.
        const bool proxy = IsTrustedProxy(address, settings_.trustedProxies);
        if (open_ >= settings_.maxConnections ||
            (!proxy && fromAddress >= settings_.maxConnectionsPerAddress)) {
            if (fromAddress == 0) perAddress_.erase(address);
            return false;
        }
        ++open_;
        ++fromAddress;
        return true;
    }

    asio::awaitable<void> Accept() {
        auto lastRefusalLog = Clock::time_point{};
        for (;;) {
            beast::error_code error;
            tcp::socket socket =
                co_await acceptor_.async_accept(asio::redirect_error(use_awaitable, error));
            if (error == asio::error::operation_aborted || !acceptor_.is_open()) co_return;
            if (error) {
                // Out of file descriptors, most likely: wait for some to close rather than spin.
                Log::Warning("wordgame-services: cannot accept a connection: " + error.message());
                asio::steady_timer pause(io_, std::chrono::milliseconds(100));
                co_await pause.async_wait(asio::redirect_error(use_awaitable, error));
                continue;
            }
            std::string address = socket.remote_endpoint(error).address().to_string();
            if (error) continue;
            if (!Admit(address)) {
                // One log line a second at most: a flood must not flood the log as well.
                if (Clock::now() - lastRefusalLog > std::chrono::seconds(1)) {
                    lastRefusalLog = Clock::now();
                    Log::Warning("wordgame-services: too many connections; turning " + address +
                                 " away");
                }
                TurnAway(socket);
                continue;
            }
            asio::co_spawn(io_, Serve(std::move(socket), std::move(address)), asio::detached);
        }
    }

    // A short "busy" answer written only if the socket takes it at once, then the close.
    void TurnAway(tcp::socket& socket) {
        auto answer = ErrorAnswer(503, "unavailable", "too many connections; try again shortly",
                                  NextRequestId());
        answer.set(http::field::retry_after, "5");
        metrics_.CountRequest("none", 503, 0.0);
        answer.keep_alive(false);
        answer.prepare_payload();
        std::ostringstream text;
        text << answer;
        beast::error_code ignored;
        socket.non_blocking(true, ignored);
        socket.write_some(asio::buffer(text.str()), ignored);
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

    std::string NextRequestId() {
        char number[24];
        std::snprintf(number, sizeof number, "-%llu", static_cast<unsigned long long>(++requests_));
        return idPrefix_ + number;
    }

    asio::awaitable<void> Serve(tcp::socket socket, std::string address) {
        Slot slot(*this, address);
        try {
            if (!tls_) {
                beast::tcp_stream stream(std::move(socket));
                co_await ServeRequests(stream, address);
                co_return;
            }
            beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)),
                                                        *tls_);
            // The handshake counts against the time to receive the headers.
            beast::get_lowest_layer(stream).expires_after(
                std::chrono::seconds(settings_.headerTimeoutSeconds));
            beast::error_code error;
            co_await stream.async_handshake(ssl::stream_base::server,
                                            asio::redirect_error(use_awaitable, error));
            if (!error) co_await ServeRequests(stream, address);
        } catch (const std::exception& e) {
            Log::Error(std::string("wordgame-services: connection failed: ") + e.what());
        }
    }

    // The connection's time limits and socket, under TLS or not.
    template <class Stream>
    static beast::tcp_stream& Transport(Stream& stream) {
        return beast::get_lowest_layer(stream);
    }

    template <class Stream>
    asio::awaitable<void> ServeRequests(Stream& stream, const std::string& address) {
        beast::error_code error;
        // Answers go out whole at once; without this the body may wait for the client's
        // delayed acknowledgement of the headers.
        Transport(stream).socket().set_option(tcp::no_delay(true), error);
        beast::flat_buffer buffer(settings_.maxHeaderBytes + READ_CHUNK);
        for (int served = 0; served < settings_.maxRequestsPerConnection; ++served) {
            if (served > 0 && buffer.size() == 0) {
                // Between requests the idle limit applies, until the next one's first byte.
                Transport(stream).expires_after(std::chrono::seconds(settings_.idleTimeoutSeconds));
                size_t n = co_await stream.async_read_some(
                    buffer.prepare(READ_CHUNK), asio::redirect_error(use_awaitable, error));
                if (error) break;
                buffer.commit(n);
            }
            http::request_parser<http::string_body> parser;
            parser.header_limit(static_cast<std::uint32_t>(settings_.maxHeaderBytes));
            parser.body_limit(settings_.maxBodyBytes);
            Transport(stream).expires_after(std::chrono::seconds(settings_.headerTimeoutSeconds));
            co_await http::async_read_header(stream, buffer, parser,
                                             asio::redirect_error(use_awaitable, error));
            if (error) {
                co_await Refuse(stream, RefusalFor(error, served > 0 || buffer.size() > 0));
                break;
            }
            auto start = Clock::now();
            if (parser.get().method() == http::verb::post && !parser.content_length() &&
                !parser.chunked()) {
                co_await Refuse(stream, {411, "length_required",
                                         "a POST needs a Content-Length or a chunked body"});
                break;
            }
            if (!parser.is_done()) {
                if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
                    static const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
                    Transport(stream).expires_after(
                        std::chrono::seconds(settings_.writeTimeoutSeconds));
                    co_await asio::async_write(stream, asio::buffer(proceed),
                                               asio::redirect_error(use_awaitable, error));
                    if (error) break;
                }
                Transport(stream).expires_after(std::chrono::seconds(settings_.bodyTimeoutSeconds));
                co_await http::async_read(stream, buffer, parser,
                                          asio::redirect_error(use_awaitable, error));
                if (error) {
                    co_await Refuse(stream, RefusalFor(error, true));
                    break;
                }
            }
            auto& message = parser.get();
            HttpRequest request;
            request.method = std::string(message.method_string());
            beast::string_view target = message.target();
            const size_t question = target.find('?');
            request.path = std::string(target.substr(0, question));
            if (question != beast::string_view::npos)
                request.query = std::string(target.substr(question + 1));
            for (const auto& field : message) {
                std::string name(field.name_string());
                for (auto& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                request.headers.emplace_back(std::move(name), std::string(field.value()));
            }
            request.body = std::move(message.body());
            request.clientAddress =
                ClientAddress(address, request.Header("X-Forwarded-For"), settings_.trustedProxies);
            request.requestId = NextRequestId();
            HttpResponse response;
            response.requestId = request.requestId;
            std::string route = "preflight";
            if (!cors_.AnswerPreflight(request, response)) route = co_await Handle(request, response);
            cors_.Decorate(request, response);

            http::response<http::string_body> answer{static_cast<http::status>(response.status),
                                                     11};
            answer.set(http::field::content_type, response.contentType);
            answer.set("X-Request-Id", response.requestId);
            for (const auto& [name, value] : response.headers)
                answer.set(name, value);
            answer.body() = std::move(response.body);
            bool keepAlive =
                message.keep_alive() && served + 1 < settings_.maxRequestsPerConnection;
            answer.keep_alive(keepAlive);
            answer.prepare_payload();
            // Counted and logged before the answer goes out: once the client has it, a stop may
            // end this coroutine at the write, and the request must not go unrecorded.
            metrics_.CountRequest(route, response.status, Seconds(start));
            if (settings_.logRequests) LogRequest(request, response.status, start);
            Transport(stream).expires_after(std::chrono::seconds(settings_.writeTimeoutSeconds));
            co_await http::async_write(stream, answer, asio::redirect_error(use_awaitable, error));
            if (error || !keepAlive) break;
        }
        Transport(stream).socket().shutdown(tcp::socket::shutdown_send, error);
    }

    // Writes the refusal (if it has one) within the write limit; the caller then closes.
    template <class Stream>
    asio::awaitable<void> Refuse(Stream& stream, ReadRefusal refusal) {
        if (refusal.status == 0) co_return;
        std::string requestId = NextRequestId();
        auto answer = ErrorAnswer(refusal.status, refusal.code, refusal.message, requestId);
        answer.keep_alive(false);
        answer.prepare_payload();
        beast::error_code error;
        Transport(stream).expires_after(std::chrono::seconds(settings_.writeTimeoutSeconds));
        co_await http::async_write(stream, answer, asio::redirect_error(use_awaitable, error));
        // Closing on unread bytes would reset the connection, and the reset can destroy the
        // answer before the client reads it. So: stop sending, then read and drop what the
        // client still sends, for a moment and a bounded amount, before the close.
        Transport(stream).socket().shutdown(tcp::socket::shutdown_send, error);
        std::array<char, 4096> discard;
        size_t discarded = 0;
        Transport(stream).expires_after(LINGER_TIME);
        while (!error && discarded < LINGER_BYTES) {
            discarded += co_await stream.async_read_some(
                asio::buffer(discard), asio::redirect_error(use_awaitable, error));
        }
        metrics_.CountRequest("none", refusal.status, 0.0);
        if (settings_.logRequests)
            Log::Info("wordgame-services: " + requestId + " refused: " + refusal.message + " " +
                      std::to_string(refusal.status));
    }

    // Answers the request; returns the route that did (the metrics' label).
    asio::awaitable<std::string> Handle(HttpRequest& request, HttpResponse& response) {
        auto match = router_.Find(request);
        if (!match.handler) {
            SendError(response, ApiError(404, "not_found", "no such route"));
            co_return "none";
        }
        if (match.runs == Router::Runs::Inline) {
            RequestScope scope(request.requestId);
            (*match.handler)(request, response);
            co_return match.route;
        }
        // The request and response live in this suspended frame until the worker is done.
        const Handler& handler = *match.handler;
        bool ran = co_await RunOnWorker(
            workers_, co_await asio::this_coro::executor,
            [&handler, &request, &response] {
                RequestScope scope(request.requestId);
                try {
                    handler(request, response);
                } catch (const std::exception& e) {
                    Log::Error(std::string("wordgame-services: request failed: ") + e.what());
                    SendError(response,
                              ApiError(500, "internal", "the server failed; nothing was written"));
                }
            },
            use_awaitable);
        if (!ran) {
            SendError(response,
                      ApiError(503, "unavailable", "the server is busy; try again shortly"));
            response.headers.emplace_back("Retry-After", "1");
        }
        co_return match.route;
    }

    static double Seconds(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Method, path, status and time only: tokens, codes and values stay out of the log.
    static void LogRequest(const HttpRequest& request, int status, Clock::time_point start) {
        char ms[32];
        std::snprintf(ms, sizeof ms, " %.1f ms", Seconds(start) * 1000.0);
        Log::Info("wordgame-services: " + request.requestId + " " + request.method + " " +
                  request.path + " " + std::to_string(status) + ms);
    }

    const ServerSettings& settings_;
    const Router& router_;
    WorkerPool& workers_;
    Metrics& metrics_;
    const CorsPolicy cors_;
    const std::string idPrefix_;
    std::atomic<uint64_t> requests_{0};
    std::mutex mutex_;
    int open_ = 0;
    std::map<std::string, int> perAddress_;
    std::unique_ptr<ssl::context> tls_;  // null: plain HTTP
    // Declared after what the connections' slots use: destroying the context destroys the
    // suspended connections, whose slots then give their counts back.
    asio::io_context io_;
    tcp::acceptor acceptor_{io_};
};

HttpListener::HttpListener(const ServerSettings& settings, const Router& router,
                           WorkerPool& workers, Metrics& metrics)
    : impl_(std::make_unique<Impl>(settings, router, workers, metrics)) {}

HttpListener::~HttpListener() = default;

int HttpListener::Bind(const std::string& host, int port) {
    return impl_->Bind(host, port);
}

void HttpListener::Run() {
    impl_->Run();
}

void HttpListener::Stop() {
    impl_->Stop();
}

void HttpListener::Close() {
    impl_->Close();
}

int HttpListener::OpenConnections() const {
    return impl_->OpenConnections();
}

}  // namespace wg::server
