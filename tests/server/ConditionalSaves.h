#pragma once
// Many conditional saves on one base at once, spread over one or more server processes: exactly
// one may be written per revision, and every other one answers the conflict with the revision
// the winner made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/server/ServerFixture.h"

namespace wg::server::test {

// `saveUrls` are the save routes of the processes to spread over; `loadUrl` any one's
// /v1/cloud/all. Runs `rounds` races of `racers` saves each, every race on the revision the last
// one ended at.
inline void RaceConditionalSaves(const std::vector<std::string>& saveUrls,
                                 const std::string& loadUrl, const std::string& token, int rounds,
                                 int racers) {
    int64_t base = Http("GET", loadUrl, "", token).body.value("revision", int64_t{-1});
    ASSERT_GE(base, 0);
    for (int round = 0; round < rounds; ++round) {
        std::vector<HttpReply> replies(racers);
        std::vector<std::thread> threads;
        for (int i = 0; i < racers; ++i) {
            threads.emplace_back([&, i] {
                nlohmann::json body = {
                    {"entries", {{{"key", "Winner"}, {"type", "int"}, {"value", i}}}},
                    {"baseRevision", base},
                    {"saveId", "race-" + std::to_string(round) + "-" + std::to_string(i)}};
                replies[i] = Http("POST", saveUrls[i % saveUrls.size()], body.dump(), token);
            });
        }
        for (auto& t : threads)
            t.join();
        int winner = -1;
        for (int i = 0; i < racers; ++i) {
            if (replies[i].status == 200) {
                EXPECT_EQ(winner, -1) << "round " << round << ": two saves won on one base";
                winner = i;
                EXPECT_EQ(replies[i].body["revision"], base + 1) << replies[i].raw;
            } else {
                EXPECT_EQ(replies[i].status, 409) << replies[i].raw;
                EXPECT_EQ(replies[i].Code(), "conflict");
                EXPECT_EQ(replies[i].body["error"]["revision"], base + 1) << replies[i].raw;
            }
        }
        ASSERT_NE(winner, -1) << "round " << round << ": no save won";
        auto load = Http("GET", loadUrl, "", token);
        EXPECT_EQ(load.body["revision"], base + 1);
        EXPECT_EQ(load.body["values"]["Winner"], std::to_string(winner));
        base += 1;
    }
}

}  // namespace wg::server::test
