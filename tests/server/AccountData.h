/*
 * Plays out one story over HTTP against the store named by the database argument: two players save
 * data, one exports and deletes the account, the other signs out of all sessions. The steps build
 * on each other, since the expected counts and values come from the calls before them. The second
 * player's data and the new player's session serve as controls that each sweeping action stays
 * within its own account.
 */
#pragma once
// A player's control of their own account, end to end on either store: a copy of everything
// kept of them, signing out everywhere, and deleting the account with all it holds.
#include "tests/server/ServerFixture.h"

namespace wg::server::test {

// Inline, so that more than one test source may include this header without a duplicate
// definition.
inline void ExpectPlayersControlTheirAccounts(const std::string& database) {
    using nlohmann::json;
    TestServer server(database);
    const Player alice = server.SignIn("alice");
    const Player aliceElsewhere = server.SignIn("alice");
    const Player bob = server.SignIn("bob");
    auto entry = [](const char* key, const char* type, json value) {
        return json{{"key", key}, {"type", type}, {"value", value}};
    };
    ASSERT_EQ(
        server
            .Post("/v1/cloud/save",
                  {{"entries", {entry("Coins", "int", 125), entry("Skin", "string", "Cat_F")}}},
                  alice.token)
            .status,
        200);
    ASSERT_EQ(
        server.Post("/v1/cloud/save", {{"entries", {entry("Secret", "int", 7)}}}, bob.token).status,
        200);
    server.Post("/v1/functions/GetDailyReward", json::object(), alice.token);
    server.Post("/v1/analytics/events",
                {{"events", {{{"name", "ad_start"}, {"network", "AdMob"}, {"rewarded", true}}}}},
                alice.token);

    auto exported = server.Get("/v1/account/export", alice.token);
    ASSERT_EQ(exported.status, 200) << exported.raw;
    const json& copy = exported.body;
    EXPECT_EQ(copy["playerId"], alice.id);
    EXPECT_EQ(copy["identity"]["subject"], "alice");
    EXPECT_EQ(copy["cloud"]["values"]["Coins"], json({{"type", "int"}, {"value", "125"}}));
    // Values are exported as JSON text: 125 becomes "125", while a string keeps its quotes inside
    // the text.
    EXPECT_EQ(copy["cloud"]["values"]["Skin"], json({{"type", "string"}, {"value", "\"Cat_F\""}}));
    EXPECT_FALSE(copy["cloud"]["values"].contains("Secret")) << "nothing of another player";
    // Both sign-ins of alice are still open.
    EXPECT_EQ(copy["sessions"].size(), 2u);
    EXPECT_EQ(copy["dailyReward"].value("streak", 0), 1);
    ASSERT_EQ(copy["analyticsEvents"].size(), 1u);
    EXPECT_EQ(copy["analyticsEvents"][0]["rewarded"], true);
    EXPECT_EQ(exported.raw.find(alice.token), std::string::npos) << "no session token in it";

    EXPECT_EQ(server.Post("/v1/account/delete", json::object(), alice.token).Code(), "bad_request")
        << "a deletion must say so";
    // The refused request without confirm removed nothing, so the same token still works here.
    auto deleted = server.Post("/v1/account/delete", {{"confirm", true}}, alice.token);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(server.Get("/v1/cloud/all", alice.token).Code(), "unauthenticated");
    EXPECT_EQ(server.Get("/v1/cloud/all", aliceElsewhere.token).Code(), "unauthenticated");
    const Player aliceAgain = server.SignIn("alice");
    EXPECT_NE(aliceAgain.id, alice.id) << "the same identity is a new player";
    // Same name, new id: the old Coins and Skin must not come back with the identity.
    EXPECT_EQ(server.Get("/v1/cloud/all", aliceAgain.token).body["values"], json::object());
    auto fresh = server.Get("/v1/account/export", aliceAgain.token).body;
    EXPECT_EQ(fresh["analyticsEvents"].size(), 0u);
    EXPECT_TRUE(fresh["dailyReward"].is_null());
    EXPECT_EQ(server.Get("/v1/cloud/all", bob.token).body["values"].value("Secret", ""), "7")
        << "another player keeps everything";

    const Player bobElsewhere = server.SignIn("bob");
    auto revoked = server.Post("/v1/auth/signout-all", json::object(), bob.token);
    // Counts the calling session too: bob and bobElsewhere make 2.
    EXPECT_EQ(revoked.body.value("revoked", 0), 2) << revoked.raw;
    EXPECT_EQ(server.Get("/v1/cloud/all", bob.token).Code(), "unauthenticated");
    EXPECT_EQ(server.Get("/v1/cloud/all", bobElsewhere.token).Code(), "unauthenticated");
    EXPECT_EQ(server.Get("/v1/cloud/all", aliceAgain.token).status, 200);
}

}  // namespace wg::server::test
