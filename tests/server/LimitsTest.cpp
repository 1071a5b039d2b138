// What a client without a token can do to the real program: oversized, misframed, slow and idle
// requests, and more connections than it allows. Each must be answered or cut off while everyone
// else is still served, and none may make the server hold more memory than its limits.
#include <fstream>
#include <latch>
#include <thread>

#include "server/ServerSettings.h"
#include "server/net/WorkerPool.h"
#include "tests/server/RawClient.h"
#include "tests/server/ServerProcess.h"

namespace wg::server::test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// A process on a fresh SQLite file, with `flags` beside the defaults.
struct LimitedServer {
    explicit LimitedServer(std::vector<std::string> flags = {})
        : folder(MakeTempFolder("limits")),
          process("sqlite:" + (folder / "services.sqlite").string(), std::move(flags)) {}
    ~LimitedServer() {
        process.Kill(SIGTERM);
        std::filesystem::remove_all(folder);
    }
    long Health() const { return Http("GET", process.Url("/v1/health"), "", "", 5000).status; }
    // The most memory the process has held so far (kB).
    long PeakMemoryKb() const {
        std::ifstream status("/proc/" + std::to_string(process.Pid()) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
        }
        return 0;
    }
    std::filesystem::path folder;
    ServerProcess process;
};

std::string ErrorCode(const RawClient::Answer& answer) {
    auto body = json::parse(answer.body, nullptr, false);
    return body.is_object() && body.contains("error") ? body["error"].value("code", "") : "";
}

// Sends `head`, then `repeat` over and over (from another thread, as a flood would) until the
// server stops taking it or `most` bytes went out; returns the answer read meanwhile.
RawClient::Answer Flood(int port, const std::string& head, const std::string& repeat,
                        size_t most = 64u << 20) {
    RawClient client(port);
    client.Send(head);
    std::thread sender([&] {
        for (size_t sent = 0; sent < most && client.Send(repeat); sent += repeat.size()) {
        }
    });
    auto answer = client.Read();
    EXPECT_TRUE(client.ClosedWithin(15s)) << head;
    sender.join();
    return answer;
}

TEST(ServerLimits, OversizedAndMisframedRequestsAreRefusedAtOnce) {
    LimitedServer server;
    const int port = server.process.Port();
    const std::string post =
        "POST /v1/auth/signin HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/json\r\n";
    const std::string chunk = "4000\r\n" + std::string(0x4000, 'a') + "\r\n";
    struct Case {
        const char* what;
        std::string head;
        std::string repeat;  // sent endlessly after the head; empty: the head alone
        int status;
        const char* code;
    };
    const Case cases[] = {
        {"a chunked body past the body limit", post + "Transfer-Encoding: chunked\r\n\r\n", chunk,
         413, "too_large"},
        {"a declared length past the body limit",
         post + "Content-Length: " + std::to_string(ServerSettings{}.maxBodyBytes + 1) + "\r\n\r\n",
         std::string(0x4000, 'a'), 413, "too_large"},
        {"one endless header line",
         "GET /v1/health HTTP/1.1\r\nX-Flood: ", std::string(0x4000, 'a'), 431, "too_large"},
        {"endless header lines", "GET /v1/health HTTP/1.1\r\n", "X-Flood: a\r\n", 431, "too_large"},
        {"a negative length", post + "Content-Length: -5\r\n\r\n", "", 400, "bad_request"},
        {"a length past 2^64", post + "Content-Length: 18446744073709551616\r\n\r\n", "", 400,
         "bad_request"},
        {"a POST without a length", post + "\r\n", "", 411, "length_required"},
        {"not HTTP at all", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", "", 400,
         "bad_request"},
    };
    for (const auto& c : cases) {
        RawClient::Answer answer;
        if (c.repeat.empty()) {
            RawClient client(port);
            client.Send(c.head);
            answer = client.Read();
            EXPECT_TRUE(client.ClosedWithin(15s)) << c.what;
        } else {
            answer = Flood(port, c.head, c.repeat);
        }
        EXPECT_EQ(answer.status, c.status) << c.what << "\n" << answer.head;
        EXPECT_EQ(ErrorCode(answer), c.code) << c.what << ": " << answer.body;
        EXPECT_NE(answer.body.find("requestId"), std::string::npos) << c.what;
    }
    EXPECT_EQ(server.Health(), 200);
}

TEST(ServerLimits, ParallelEndlessBodiesDoNotRaiseTheServersMemory) {
    LimitedServer server;
    const long before = server.PeakMemoryKb();
    const std::string head =
        "POST /v1/auth/signin HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string chunk = "10000\r\n" + std::string(0x10000, '[') + "\r\n";
    std::vector<std::thread> floods;
    for (int i = 0; i < 8; ++i) {
        floods.emplace_back(
            [&] { EXPECT_EQ(Flood(server.process.Port(), head, chunk, 32u << 20).status, 413); });
    }
    for (auto& flood : floods)
        flood.join();
    // Eight bodies at the limit are 4 MiB; the old reader held every byte sent (gigabytes).
    EXPECT_LT(server.PeakMemoryKb() - before, 64 * 1024) << "kB more at the peak";
    EXPECT_EQ(server.Health(), 200);
}

TEST(ServerLimits, SlowAndIdleClientsAreCutOffWhileOthersAreServed) {
    LimitedServer server({"--header-timeout", "1", "--body-timeout", "1", "--idle-timeout", "1"});
    const int port = server.process.Port();
    // Slow loris: a header byte at a time, never finishing. And a body that never finishes.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 64; ++i)
        slow.push_back(std::make_unique<RawClient>(port));
    RawClient slowBody(port);
    slowBody.Send("POST /v1/auth/signin HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n{");
    const std::string header = "GET /v1/health HTTP/1.1\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    std::atomic<int> stillOpen{65};
    std::thread trickle([&] {
        // At most one pass per 100 ms, for at most the whole header: the server must have cut
        // every one off long before the header could end.
        for (size_t at = 0; at < header.size() && stillOpen > 0; ++at) {
            int open = 0;
            for (auto& client : slow)
                open += client->Send(header.substr(at, 1));
            open += slowBody.Send("a");
            stillOpen = open;
            std::this_thread::sleep_for(100ms);
        }
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(server.Health(), 200) << "a health check while 65 clients trickle";
    for (auto& client : slow)
        EXPECT_TRUE(client->ClosedWithin(15s)) << "slow headers are cut off";
    EXPECT_TRUE(slowBody.ClosedWithin(15s)) << "a slow body is cut off";
    trickle.join();

    // A kept-alive connection that sends nothing more is closed after the idle time.
    RawClient idle(port);
    idle.SendRequest("GET", "/v1/health");
    EXPECT_EQ(idle.Read().status, 200);
    EXPECT_TRUE(idle.ClosedWithin(15s));
}

TEST(ServerLimits, ThousandsOfIdleConnectionsLeaveHealthChecksAnswering) {
    LimitedServer server;
    const int port = server.process.Port();
    std::vector<std::unique_ptr<RawClient>> idle;
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < 1500; ++i) {
            idle.push_back(std::make_unique<RawClient>(port, from));
            ASSERT_TRUE(idle.back()->Connected()) << i << " from " << from;
        }
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(server.Health(), 200) << "beside 3,000 idle connections";
    // They were all taken in, not left waiting: each one can still be served.
    for (size_t i = 0; i < idle.size(); i += 300) {
        idle[i]->SendRequest("GET", "/v1/health");
        EXPECT_EQ(idle[i]->Read().status, 200) << i;
    }
}

TEST(ServerLimits, ConnectionsAreCappedPerAddressAndInTotal) {
    LimitedServer server({"--max-connections", "6", "--max-connections-per-address", "4"});
    const int port = server.process.Port();
    auto served = [&](RawClient& client) {
        client.SendRequest("GET", "/v1/health");
        return client.Read().status;
    };
    // The server's own start-up check used a connection too; until the server has seen it
    // close it still counts, so a place may take a few tries to come free.
    auto admit = [&](const char* from) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            auto client = std::make_unique<RawClient>(port, from);
            if (served(*client) == 200) return client;
            std::this_thread::sleep_for(50ms);
        }
        return std::unique_ptr<RawClient>();
    };
    std::vector<std::unique_ptr<RawClient>> held;
    for (const char* from :
         {"127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3"}) {
        held.push_back(admit(from));
        ASSERT_TRUE(held.back()) << "no place came free for " << from;
    }
    RawClient fifthFromOne(port, "127.0.0.2");
    auto refused = fifthFromOne.Read();
    EXPECT_EQ(refused.status, 503) << "over the per-address cap";
    EXPECT_EQ(ErrorCode(refused), "unavailable");
    EXPECT_NE(refused.head.find("Retry-After"), std::string::npos);
    RawClient seventh(port, "127.0.0.4");
    EXPECT_EQ(seventh.Read().status, 503) << "over the total cap";

    // A closed connection gives its place back (once the server has seen it close).
    held.erase(held.begin());
    EXPECT_TRUE(admit("127.0.0.4"));
}

TEST(ServerLimits, AConnectionServesAtMostItsRequestLimit) {
    LimitedServer server({"--max-requests-per-connection", "3"});
    RawClient client(server.process.Port());
    std::string five;
    for (int i = 0; i < 5; ++i)
        five += "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n";
    client.Send(five);
    for (int i = 0; i < 3; ++i) {
        auto answer = client.Read();
        EXPECT_EQ(answer.status, 200) << i;
        EXPECT_EQ(answer.head.find("Connection: close") != std::string::npos, i == 2) << i;
    }
    EXPECT_EQ(client.Read().status, 0);
    EXPECT_TRUE(client.ClosedWithin(15s));
}

TEST(ServerLimits, AThousandKeepAlivePlayersOnDefaultSettingsAreAllServed) {
    LimitedServer server;
    const int port = server.process.Port();
    constexpr int PLAYERS = 1000;
    constexpr int THREADS = 8;
    std::vector<std::unique_ptr<RawClient>> connections;
    for (int i = 0; i < PLAYERS; ++i)
        connections.push_back(std::make_unique<RawClient>(port));
    std::vector<std::string> tokens(PLAYERS);
    std::atomic<int> failures{0};
    // Each step runs on every connection (all of them stay open throughout) before the next.
    auto step = [&](const std::function<bool(int)>& call) {
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t) {
            threads.emplace_back([&, t] {
                for (int i = t; i < PLAYERS; i += THREADS)
                    failures += !call(i);
            });
        }
        for (auto& thread : threads)
            thread.join();
    };
    std::vector<std::string> codes(PLAYERS);
    step([&](int i) {
        auto& c = *connections[i];
        c.SendRequest("POST", "/v1/dev/code", json{{"account", "p" + std::to_string(i)}}.dump());
        auto answer = c.Read();
        codes[i] = json::parse(answer.body, nullptr, false).value("code", "");
        return answer.status == 200;
    });
    step([&](int i) {
        auto& c = *connections[i];
        c.SendRequest("POST", "/v1/auth/signin",
                      json{{"provider", "googleplay"}, {"code", codes[i]}}.dump());
        auto answer = c.Read();
        tokens[i] = json::parse(answer.body, nullptr, false).value("sessionToken", "");
        return answer.status == 200;
    });
    step([&](int i) {
        auto& c = *connections[i];
        json save = {{"entries", {{{"key", "Coins"}, {"type", "int"}, {"value", i}}}}};
        c.SendRequest("POST", "/v1/cloud/save", save.dump(), tokens[i]);
        if (c.Read().status != 200) return false;
        c.SendRequest("GET", "/v1/cloud/all", "", tokens[i]);
        auto all = c.Read();
        return all.status == 200 && json::parse(all.body, nullptr, false)["values"].value(
                                        "Coins", "") == std::to_string(i);
    });
    EXPECT_EQ(failures, 0);
}

TEST(WorkerPool, AFullQueueRefusesAtOnceAndTheRestRun) {
    std::latch release(1);
    std::atomic<int> ran{0};
    {
        WorkerPool pool(1, 2);
        std::latch started(1);
        ASSERT_TRUE(pool.TrySubmit([&] {
            started.count_down();
            release.wait();
            ++ran;
        }));
        started.wait();  // the worker holds the first job; the queue is empty
        EXPECT_TRUE(pool.TrySubmit([&] { ++ran; }));
        EXPECT_TRUE(pool.TrySubmit([&] { ++ran; }));
        EXPECT_FALSE(pool.TrySubmit([&] { ++ran; })) << "the queue holds two";
        EXPECT_EQ(pool.QueueDepth(), 2u);
        release.count_down();
        while (pool.QueueDepth() > 0)
            std::this_thread::yield();
    }
    EXPECT_EQ(ran, 3) << "running and queued jobs finish; the refused one never runs";
}

}  // namespace
}  // namespace wg::server::test
