#pragma once
// One player's requests racing each other against a per-player limit, as one table run on
// either store: the limit is measured inside each write's transaction, so no two writes can both
// see room that only one of them fits in.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "tests/server/ServerFixture.h"

namespace wg::server::test {

// Sends `racers` requests at once, `body(i)` to `path`; returns their statuses.
inline std::vector<long> Race(const TestServer& server, const Player& player,
                              const std::string& path, int racers,
                              const std::function<nlohmann::json(int)>& body) {
    std::vector<long> statuses(racers);
    std::vector<std::thread> threads;
    for (int i = 0; i < racers; ++i)
        threads.emplace_back([&, i] {
            statuses[i] = Http("POST", server.Url(path), body(i).dump(), player.token).status;
        });
    for (auto& thread : threads)
        thread.join();
    return statuses;
}

inline void ExpectRacingWritesKeepTheirLimits(const std::string& database) {
    using nlohmann::json;
    ServerSettings settings;
    settings.cloudKeysPerPlayer = 30;
    settings.analyticsEventsPerDay = 250;
    TestServer server(database, true, settings);
    const Player player = server.SignIn("racer");
    constexpr int RACERS = 8;

    // Twenty new keys each: one save fits under thirty keys, two do not.
    auto saves = Race(server, player, "/v1/cloud/save", RACERS, [](int i) {
        json entries = json::array();
        for (int k = 0; k < 20; ++k)
            entries.push_back({{"key", "R" + std::to_string(i) + "_" + std::to_string(k)},
                               {"type", "int"},
                               {"value", k}});
        return json{{"entries", entries}};
    });
    EXPECT_EQ(std::count(saves.begin(), saves.end(), 200), 1);
    EXPECT_EQ(std::count(saves.begin(), saves.end(), 413), RACERS - 1);
    EXPECT_EQ(server.Get("/v1/cloud/all", player.token).body["values"].size(), 20u);

    // A hundred events each: two batches fit in the day's 250, a third does not.
    auto batches = Race(server, player, "/v1/analytics/events", RACERS, [](int) {
        json events = json::array();
        for (int e = 0; e < 100; ++e)
            events.push_back({{"name", "ad_start"}, {"network", "AdMob"}, {"rewarded", false}});
        return json{{"events", events}};
    });
    EXPECT_EQ(std::count(batches.begin(), batches.end(), 200), 2);
    EXPECT_EQ(std::count(batches.begin(), batches.end(), 429), RACERS - 2);
    auto counts = server.Get("/v1/analytics/counts", player.token).body["counts"];
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0]["count"], 200);
}

}  // namespace wg::server::test
