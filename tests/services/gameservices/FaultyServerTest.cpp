// The client against servers that misbehave: each call ends in its failure path within the
// timeout, never a hang or a crash; only idempotent calls are tried again.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "services/gameservices/HttpGameServicesClient.h"
#include "tests/services/gameservices/ClientFixture.h"

namespace wg::services::test {
namespace {

using namespace std::chrono_literals;

enum class Fault { Hang, Reset, Status500, NotJson, Truncated, WrongShape, SlowExpiry, Scripted };

// A loopback HTTP server written on bare sockets, so that it can misbehave at will. Sign-in
// works; every other route answers with the fault (Scripted: the bytes given, as they are).
class FaultyServer {
public:
    // The listener is bound and listening before the constructor returns, so a client may connect
    // at once, even if the acceptor thread has not yet run.
    explicit FaultyServer(Fault fault, std::string scripted = "")
        : fault_(fault), scripted_(std::move(scripted)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        // sin_port was left at 0, which lets the system choose a free port; the address is read
        // back to learn which one.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because the thread uses the listener and the members declared after
        // acceptor_.
        acceptor_ = std::thread([this] { Accept(); });
    }
    // The order matters. The flag releases the acceptor and any hanging handler; the acceptor is
    // joined before connections_ is walked, since it appends to it; the listener is closed once
    // nothing polls it. A handler waiting in recv ends only when its peer closes, so tests declare
    // the client after the server, to be destroyed first.
    ~FaultyServer() {
        stop_ = true;
        acceptor_.join();
        for (auto& t : connections_)
            t.join();
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // A path that was not requested counts as 0. Handlers count a request before answering it, so
    // once a call has its answer, its requests are all in the count.
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return requests_[path];
    }

private:
    void Accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // Waits at most 20 ms at a time, so that stop_ is noticed; a plain blocking accept
            // would keep the destructor's join waiting for another connection.
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            // fd is captured by value, as the local is gone by the time the handler runs.
            // connections_ needs no lock: only this thread touches it until it has been joined.
            if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    // The request's path, once its head and body have arrived; empty when the peer left.
    std::string ReadRequest(int fd) {
        std::string data;
        char buffer[4096];
        size_t headEnd;
        // recv hands over whatever has arrived, so the blank line that ends the head may take
        // several reads, and the last of them may already hold part of the body.
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return "";
            data.append(buffer, static_cast<size_t>(n));
        }
        size_t length = 0;
        auto at = data.find("Content-Length: ");
        // 16 is the length of "Content-Length: ", and stoul stops at the line's end by itself.
        // Without the header the body counts as empty.
        if (at != std::string::npos) length = std::stoul(data.substr(at + 16));
        // The 4 is the blank line's "\r\n\r\n". The body is read to its end even though it is not
        // used: closing a socket with unread data can send a reset and lose the answer.
        while (data.size() < headEnd + 4 + length) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return "";
            data.append(buffer, static_cast<size_t>(n));
        }
        // For "GET /v1/x HTTP/1.1" the spaces are at 3 and 9, so 9 - 3 - 1 = 5 characters are
        // taken from position 4: "/v1/x".
        auto space = data.find(' ');
        return data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    }
    // MSG_NOSIGNAL turns a write to a client that has already left into an error return; otherwise
    // SIGPIPE would end the whole test process.
    static void Send(int fd, const std::string& text) {
        ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    }

public:
    // A non-zero `claimed` replaces the true length, to announce a body longer than the one sent.
    // "Connection: close" matches Serve, which handles one request per connection.
    static std::string Answer(const char* status, const std::string& body, size_t claimed = 0) {
        return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\n" +
               "Content-Length: " + std::to_string(claimed ? claimed : body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Serve(int fd) {
        std::string path = ReadRequest(fd);
        {
            // Held only for the count: a hanging handler that kept the lock would block Requests
            // and every other handler.
            std::lock_guard lock(mutex_);
            ++requests_[path];
        }
        if (path == "/v1/auth/signin") {
            // Each sign-in a new session: 64 hex digits ending in a count.
            char token[65];
            // 64 digits and the terminating null fill the 65 bytes. The count is atomic because
            // each connection has its own thread. The first session ends in 1, the next in 2,
            // which lets the client tell an answer about an old session from one about the current
            // session.
            std::snprintf(token, sizeof token, "%064x", ++signIns_);
            Send(fd, Answer("200 OK", R"({"playerId":"p1","sessionToken":")" + std::string(token) +
                                          R"(","expiresAtMs":1})"));
        } else {
            switch (fault_) {
                case Fault::Hang:
                    // Keeps the connection open without a byte of answer until the server is
                    // destroyed.
                    while (!stop_)
                        std::this_thread::sleep_for(5ms);
                    break;
                case Fault::Reset: {
                    linger hard{1, 0};  // closing now sends a reset, not an orderly end
                    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                    break;
                }
                case Fault::Status500:
                    Send(fd, Answer("500 Internal Server Error", "<html>oops</html>"));
                    break;
                case Fault::NotJson:
                    Send(fd, Answer("200 OK", "<html>surprise</html>"));
                    break;
                case Fault::Truncated:
                    // Announces 200 bytes, sends 11 and closes, so the client sees the body end
                    // early.
                    Send(fd, Answer("200 OK", R"({"values":{)", 200));
                    break;
                case Fault::SlowExpiry:
                    // The delay leaves time for a second sign-in to finish before this answer to
                    // the first session arrives.
                    std::this_thread::sleep_for(300ms);
                    Send(fd, Answer("401 Unauthorized",
                                    R"({"error":{"code":"session_expired","message":"expired"}})"));
                    break;
                case Fault::WrongShape:
                    // Well-formed JSON with the expected names but numbers as values, so parsing
                    // succeeds and the client's type checks have to catch it.
                    Send(fd, Answer("200 OK", R"({"values":5,"result":7,"status":"ok"})"));
                    break;
                case Fault::Scripted:
                    Send(fd, scripted_);
                    break;
            }
        }
        ::close(fd);
    }

    Fault fault_;
    std::string scripted_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::mutex mutex_;
    // Guarded by mutex_: handlers write it while the test thread reads.
    std::map<std::string, int> requests_;
    std::atomic<int> signIns_{0};
};

constexpr auto TIMEOUT = 800ms;
// Generous for a loaded machine under sanitizers; a hang would take the whole test's 30 s.
constexpr auto SLACK = 1500ms;

// Any code will do, as FaultyServer answers sign-in without looking at the body. A failed ASSERT
// leaves only this helper, not the calling test.
void SignIn(HttpGameServicesClient& client) {
    auto signIn = client.SignInWithGooglePlayCode("any");
    Await(signIn);
    ASSERT_FALSE(signIn.Failed()) << ErrorOf(signIn).what();
}

TEST(FaultyServer, EveryCallEndsInItsFailurePathWithinTheTimeout) {
    const std::pair<Fault, const char*> faults[] = {
        {Fault::Hang, "hang"},           {Fault::Reset, "reset"},
        {Fault::Status500, "500"},       {Fault::NotJson, "not JSON"},
        {Fault::Truncated, "truncated"}, {Fault::WrongShape, "wrong shape"},
    };
    // A new server for each fault starts the request counts at zero.
    for (auto [fault, name] : faults) {
        FaultyServer server(fault);
        HttpGameServicesClient client({server.Url(), TIMEOUT, 3});
        SignIn(client);
        auto load = client.LoadAllValues();
        auto reward = client.CallFunction("GetDailyReward");
        auto save = client.ForceSave({{"Coins", int32_t{1}}});
        // The three calls run at the same time, and each Await drains the queue for all of them.
        // The braces evaluate in order, so `took` is the longest single wait, not the sum.
        auto took = std::max({Await(load), Await(reward), Await(save)});
        // The limit is 800 + 1500 = 2300 ms, less than three attempts of 800 ms each (2400), so
        // the timeout has to cover a call with its retries.
        EXPECT_LT(took, TIMEOUT + SLACK) << name;
        EXPECT_EQ(ErrorOf(load).kind, ErrorKind::Request) << name << ": " << ErrorOf(load).what();
        EXPECT_EQ(ErrorOf(reward).kind, ErrorKind::Request) << name;
        EXPECT_EQ(ErrorOf(save).kind, ErrorKind::Request) << name;
        EXPECT_TRUE(client.IsSignedIn()) << name << ": a server fault is not a sign-out";
        // A claim is never sent twice; reads and force-saves may be.
        EXPECT_EQ(server.Requests("/v1/functions/GetDailyReward"), 1) << name;
        // The 3 here is the attempt count given to the client above; the claim saw the same 500
        // and was still sent once.
        if (fault == Fault::Status500) {
            EXPECT_EQ(server.Requests("/v1/cloud/all"), 3) << name;
        }
    }
}

// Answers of every shape, each through the real client and the main thread's queue as the game
// drains it: every call ends with the client's own error, the queue runs on, and the client
// stays signed in (only the API's own expiry answer signs out).
TEST(FaultyServer, NoAnswerOfAnyShapeThrowsOnTheMainThread) {
    struct Shape {
        const char* name;
        const char* status;
        std::string body;
        // Most rows keep this default. The exception is the row whose code is readable text,
        // "conflict": it counts as an answer from the API, and only its malformed details are
        // dropped.
        ErrorKind kind = ErrorKind::Request;
    };
    // 9 << 20 is 9,437,184 spaces. They sit inside valid JSON, so only the size can make that
    // answer fail.
    const std::string huge(9u << 20, ' ');  // past the client's limit on an answer
    // The 401 row has no readable code, so it must not be taken for an expired session. The deep
    // one, 4000 nested arrays, tests a parser that recurses once per level.
    const Shape shapes[] = {
        {"error code a number", "400 Bad Request", R"({"error":{"code":5,"message":"x"}})"},
        {"error code an array", "409 Conflict", R"({"error":{"code":["a"],"message":7}})"},
        {"error code null", "403 Forbidden", R"({"error":{"code":null,"details":[1,"d"]}})"},
        {"error code an object on 401", "401 Unauthorized", R"({"error":{"code":{"a":1}}})"},
        {"error a string", "400 Bad Request", R"({"error":"nope"})"},
        {"no error object", "404 Not Found", R"({"status":"missing"})"},
        {"an array", "400 Bad Request", "[1,2,3]"},
        {"not JSON", "400 Bad Request", "<html>no</html>"},
        {"empty", "400 Bad Request", ""},
        {"details not a list", "409 Conflict",
         R"({"error":{"code":"conflict","message":"m","details":"x"}})", ErrorKind::Other},
        {"success with text counts", "200 OK", R"({"values":{"Coins":5},"saved":"1","result":1})"},
        {"success with nulls", "200 OK", R"({"values":null,"saved":null,"result":null})"},
        {"success as text", "200 OK", R"("ok")"},
        {"success nested deep", "200 OK", std::string(4000, '[') + std::string(4000, ']')},
        {"huge", "200 OK", R"({"values":{},"pad":")" + huge + R"("})"},
    };
    harness::LogCapture log;
    for (const auto& shape : shapes) {
        FaultyServer server(Fault::Scripted, FaultyServer::Answer(shape.status, shape.body));
        // A single attempt, so each shape is judged on one answer per call.
        HttpGameServicesClient client({server.Url(), 5s, 1});
        SignIn(client);
        auto load = client.LoadAllValues();
        auto reward = client.CallFunction("GetDailyReward");
        auto save = client.ForceSave({{"Coins", int32_t{1}}});
        Await(load, 5s);
        Await(reward, 5s);
        Await(save, 5s);
        // Posted behind the answers: it runs only if none of them stopped the queue.
        bool after = false;
        MainThread::Post([&] { after = true; });
        MainThread::Drain();
        EXPECT_TRUE(after) << shape.name;
        // ASSERT, because the checks below read the outcome of all three tasks.
        ASSERT_TRUE(load.IsDone() && reward.IsDone() && save.IsDone()) << shape.name;
        EXPECT_EQ(ErrorOf(load).kind, shape.kind) << shape.name << ": " << ErrorOf(load).what();
        EXPECT_EQ(ErrorOf(reward).kind, shape.kind) << shape.name;
        EXPECT_EQ(ErrorOf(save).kind, shape.kind) << shape.name;
        EXPECT_TRUE(client.IsSignedIn()) << shape.name;
        EXPECT_EQ(log.Count(LogLevel::Error, "on the main thread failed"), 0u) << shape.name;
    }
}

TEST(FaultyServer, OnlyTheCurrentSessionExpiringSignsOut) {
    FaultyServer server(Fault::SlowExpiry);
    HttpGameServicesClient client({server.Url(), 5s, 1});
    int expiries = 0;
    // The second listener is the one for an expired session; the others are left empty.
    client.SetListeners({nullptr, [&] { ++expiries; }, nullptr, nullptr});
    SignIn(client);
    // The answer about the first session arrives after the player has signed in again.
    auto stale = client.LoadAllValues();
    // The load above went out with the first session's token. This sign-in replaces it while the
    // server is still holding back its 300 ms answer.
    SignIn(client);
    Await(stale);
    EXPECT_EQ(ErrorOf(stale).code, "session_expired");
    EXPECT_TRUE(client.IsSignedIn());
    EXPECT_EQ(expiries, 0);

    // The same 401, but now about the session in use: this one signs out and notifies once.
    auto current = client.LoadAllValues();
    Await(current);
    EXPECT_FALSE(client.IsSignedIn());
    EXPECT_EQ(expiries, 1);
}

TEST(FaultyServer, NoServerAtAllFailsInitialisationQuickly) {
    int port;
    {
        FaultyServer gone(Fault::Hang);
        // Searches from the right, since "http:" has a colon too. Leaving the block closes the
        // listener, so the port is known but nothing listens on it.
        port = std::stoi(gone.Url().substr(gone.Url().rfind(':') + 1));
    }
    HttpGameServicesClient client({"http://127.0.0.1:" + std::to_string(port), TIMEOUT, 3});
    auto init = client.Initialise();
    EXPECT_LT(Await(init), TIMEOUT + SLACK);
    EXPECT_EQ(ErrorOf(init).kind, ErrorKind::Request);
    // A failed start goes back to Uninitialised and does not stay in Initialising.
    EXPECT_EQ(client.State(), InitState::Uninitialised);
}

TEST(FaultyServer, ClosingTheClientEndsCallsStillWaiting) {
    FaultyServer server(Fault::Hang);
    // Declared outside the block so that the task outlives the client that started it.
    Task<CloudValues> load;
    {
        // With a 60 s timeout, only the client's destruction can end the call within SLACK.
        HttpGameServicesClient client({server.Url(), std::chrono::seconds(60), 1});
        SignIn(client);
        load = client.LoadAllValues();
        // Gives the request time to reach the server, so that a call in progress is cut off, not
        // one still to be sent.
        std::this_thread::sleep_for(50ms);
    }
    // The queue is drained here after the client is gone, so completing the task must not depend
    // on the client.
    EXPECT_LT(Await(load), SLACK);
    EXPECT_EQ(ErrorOf(load).kind, ErrorKind::Request);
}

}  // namespace
}  // namespace wg::services::test
