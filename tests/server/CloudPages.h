#pragma once
// A profile larger than a page, read page by page, as one table run on either store.
#include <gtest/gtest.h>

#include "tests/server/ServerFixture.h"

namespace wg::server::test {

using nlohmann::json;

inline ServerSettings PagesOf(int64_t keys) {
    ServerSettings settings;
    settings.cloudPageKeys = keys;
    return settings;
}

// Saves `count` int entries Key00, Key01, ... in batches of up to 20.
inline void SaveKeys(const TestServer& server, const Player& player, int count) {
    for (int first = 0; first < count; first += 20) {
        json entries = json::array();
        for (int i = first; i < std::min(count, first + 20); ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "Key%02d", i);
            entries.push_back({{"key", key}, {"type", "int"}, {"value", i}});
        }
        ASSERT_EQ(server.Post("/v1/cloud/save", {{"entries", entries}}, player.token).status, 200);
    }
}

inline HttpReply Page(const TestServer& server, const Player& player, const std::string& cursor) {
    return server.Get(cursor.empty() ? "/v1/cloud/all" : "/v1/cloud/all?cursor=" + cursor,
                      player.token);
}

// Keys whose byte order differs from a language's collation (case, '_', ':' and '.'), so a
// store that ordered them otherwise would skip or repeat keys between pages.
inline void ExpectPagesJoinIntoTheWholeProfile(const std::string& database) {
    TestServer server(database, true, PagesOf(4));
    auto player = server.SignIn("pages");
    const std::vector<std::string> keys = {"b",   "B",   "_a",  "a_b", "ab",
                                           "Z:1", "z.1", "a-b", "A",   "aB"};
    json entries = json::array();
    for (size_t i = 0; i < keys.size(); ++i)
        entries.push_back({{"key", keys[i]}, {"type", "int"}, {"value", i}});
    ASSERT_EQ(server.Post("/v1/cloud/save", {{"entries", entries}}, player.token).status, 200);
    json all = json::object();
    std::string cursor;
    int pages = 0;
    do {
        auto page = Page(server, player, cursor);
        ASSERT_EQ(page.status, 200) << page.raw;
        EXPECT_LE(page.body["values"].size(), 4u);
        EXPECT_EQ(page.body["revision"], 1);
        for (auto& [key, value] : page.body["values"].items()) {
            EXPECT_FALSE(all.contains(key)) << key;
            all[key] = value;
        }
        cursor = page.body.value("next", "");
        ++pages;
    } while (!cursor.empty() && pages < 10);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(all.size(), keys.size());
    EXPECT_EQ(all["Z:1"], "5");
}

}  // namespace wg::server::test
