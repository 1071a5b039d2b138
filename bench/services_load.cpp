// Load on the game-services backend, loopback only and bounded: simulated players, each on its
// own keep-alive connection, sign in and then, round after round, force-save a 20-entry batch,
// call SetSyncTimestamp and GetDailyReward, and load some keys back; at the end each checks that
// its last batch is in the store. First one process on SQLite, then two processes sharing one
// PostgreSQL database (players alternate between them, signing in at the other).
// Counters: requests per second, p50 / p99 latency in ms, lost writes (must be 0), failures.
// Flags after the benchmark's own: --players N (default 200) --rounds R (default 10),
// --program PATH (another build of wordgame-services; default this one), --server-flag ARG
// (repeatable: passed to every server process; none by default, so the servers run on their
// default settings). bench/services_compare.sh runs two builds side by side.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerProcess.h"

namespace {

using nlohmann::json;
using wg::server::test::PostgresCluster;
using wg::server::test::ServerProcess;
using Clock = std::chrono::steady_clock;

int PLAYERS = 200;
int ROUNDS = 10;
std::string PROGRAM = WG_SERVICES_PROGRAM;
std::vector<std::string> SERVER_FLAGS;

// One player's connection: a reused curl handle keeps the connection open between requests.
class Connection {
public:
    Connection() : curl_(curl_easy_init()) {}
    ~Connection() { curl_easy_cleanup(curl_); }
    // The answer's JSON (discarded when there was none) and its status; records the latency.
    json Call(const std::string& url, const std::string& body, const std::string& token,
              long& status, std::vector<double>& latencies) {
        std::string received;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 30000L);
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        if (body.empty()) {
            curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        }
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        std::string auth = "Authorization: Bearer " + token;
        if (!token.empty()) headers = curl_slist_append(headers, auth.c_str());
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &received);
        curl_easy_setopt(
            curl_, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
                static_cast<std::string*>(out)->append(data, size * count);
                return size * count;
            });
        auto start = Clock::now();
        status = 0;
        if (curl_easy_perform(curl_) == CURLE_OK)
            curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        curl_slist_free_all(headers);
        return json::parse(received, nullptr, false);
    }

private:
    CURL* curl_;
};

struct PlayerResult {
    std::vector<double> latencies;
    std::map<std::string, std::vector<double>> byRoute;
    int failures = 0;
    int lostWrites = 0;
};

void PlayOne(int index, const std::vector<std::string>& servers, PlayerResult& result) {
    Connection connection;
    long status = 0;
    const std::string& home = servers[index % servers.size()];
    const std::string& other = servers[(index + 1) % servers.size()];
    auto call = [&](const std::string& base, const std::string& path, const json& body,
                    const std::string& token) {
        auto reply = connection.Call(base + path, body.is_null() ? "" : body.dump(), token, status,
                                     result.latencies);
        result.byRoute[path].push_back(result.latencies.back());
        if (status != 200) ++result.failures;
        return reply;
    };
    std::string account = "load-" + std::to_string(index);
    auto code = call(other, "/v1/dev/code", {{"account", account}}, "");
    auto signin = call(home, "/v1/auth/signin",
                       {{"provider", "googleplay"}, {"code", code.value("code", "")}}, "");
    std::string token = signin.value("sessionToken", "");
    if (token.empty()) return;
    json lastBatch;
    for (int round = 0; round < ROUNDS; ++round) {
        json entries = json::array();
        for (int k = 0; k < 20; ++k)
            entries.push_back(
                {{"key", "Key" + std::to_string(k)}, {"type", "int"}, {"value", round * 100 + k}});
        call(home, "/v1/cloud/save", {{"entries", entries}}, token);
        if (status == 200) lastBatch = entries;
        call(home, "/v1/functions/SetSyncTimestamp", json::object(), token);
        call(home, "/v1/functions/GetDailyReward", json::object(), token);
        call(home, "/v1/cloud/load", {{"keys", {"Key0", "Key7", "timestamp"}}}, token);
    }
    // Read back at the other process: an acknowledged write must be visible everywhere.
    auto all = call(other, "/v1/cloud/all", nullptr, token);
    for (const auto& entry : lastBatch) {
        std::string key = entry["key"];
        bool there = all.contains("values") && all["values"].contains(key) &&
                     all["values"][key] == std::to_string(entry["value"].get<int>());
        if (!there) ++result.lostWrites;
    }
}

void Report(benchmark::State& state, const std::vector<std::string>& servers) {
    for (auto _ : state) {
        std::vector<PlayerResult> results(PLAYERS);
        std::vector<std::thread> players;
        auto start = Clock::now();
        for (int i = 0; i < PLAYERS; ++i)
            players.emplace_back([&, i] { PlayOne(i, servers, results[i]); });
        for (auto& t : players)
            t.join();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> latencies;
        std::map<std::string, std::vector<double>> byRoute;
        int failures = 0, lost = 0;
        for (auto& r : results) {
            latencies.insert(latencies.end(), r.latencies.begin(), r.latencies.end());
            for (auto& [route, times] : r.byRoute)
                byRoute[route].insert(byRoute[route].end(), times.begin(), times.end());
            failures += r.failures;
            lost += r.lostWrites;
        }
        auto percentileOf = [](std::vector<double>& values, double p) {
            std::sort(values.begin(), values.end());
            return values.empty() ? 0.0 : values[size_t(p * double(values.size() - 1))];
        };
        auto percentile = [&](double p) { return percentileOf(latencies, p); };
        // Where the time goes, route by route, on standard error beside the table.
        for (auto& [route, times] : byRoute)
            std::fprintf(stderr, "  %-32s %6zu requests  p50 %8.1f ms  p99 %8.1f ms\n",
                         route.c_str(), times.size(), percentileOf(times, 0.5),
                         percentileOf(times, 0.99));
        state.counters["players"] = PLAYERS;
        state.counters["requests"] = double(latencies.size());
        state.counters["requests_per_s"] = double(latencies.size()) / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["lost_writes"] = lost;
        state.counters["failed_requests"] = failures;
    }
}

void SqliteOneProcess(benchmark::State& state) {
    auto folder = wg::server::test::MakeTempFolder("load");
    {
        ServerProcess server("sqlite:" + (folder / "services.sqlite").string(), SERVER_FLAGS,
                             PROGRAM);
        Report(state, {server.Url("")});
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SqliteOneProcess)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void PostgresTwoProcesses(benchmark::State& state) {
    PostgresCluster cluster(/*durable=*/true);
    if (!cluster.Available()) {
        state.SkipWithError(("no PostgreSQL: " + cluster.WhyNot()).c_str());
        for (auto _ : state) {
        }
        return;
    }
    std::string database = cluster.NewDatabase();
    ServerProcess a(database, SERVER_FLAGS, PROGRAM);
    ServerProcess b(database, SERVER_FLAGS, PROGRAM);
    Report(state, {a.Url(""), b.Url("")});
}
BENCHMARK(PostgresTwoProcesses)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--players") == 0) PLAYERS = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--rounds") == 0) ROUNDS = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--program") == 0) PROGRAM = argv[i + 1];
        if (std::strcmp(argv[i], "--server-flag") == 0) SERVER_FLAGS.push_back(argv[i + 1]);
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    curl_global_cleanup();
}
