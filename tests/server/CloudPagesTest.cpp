// A large cloud profile comes in pages behind a cursor; the pages join into one consistent
// profile, or the server says the profile moved on.
#include <gtest/gtest.h>

#include "tests/server/CloudPages.h"

namespace wg::server::test {
namespace {

// Runs servers whose pages hold four keys, then follows, or deliberately misuses, the `next`
// cursor that a reply gives when more keys remain.
TEST(CloudPages, PagesInKeyOrderJoinIntoTheWholeProfile) {
    ExpectPagesJoinIntoTheWholeProfile("");
}

TEST(CloudPages, AProfileThatFitsOnePageHasNoCursor) {
    TestServer server("", true, PagesOf(4));
    auto player = server.SignIn("small");
    // Both rounds use one player: zero keys save nothing, and four fill a page exactly, which must
    // not offer a cursor to an empty page.
    for (int keys : {0, 4}) {
        SaveKeys(server, player, keys);
        auto page = Page(server, player, "");
        EXPECT_EQ(page.body["values"].size(), size_t(keys));
        EXPECT_FALSE(page.body.contains("next")) << page.raw;
    }
}

TEST(CloudPages, ASaveBetweenPagesIsAConflictAndBadCursorsAreRefused) {
    TestServer server("", true, PagesOf(4));
    auto player = server.SignIn("moving");
    SaveKeys(server, player, 10);
    std::string next = Page(server, player, "").body.value("next", "");
    ASSERT_FALSE(next.empty());
    // The ten keys went in as one batch, revision 1. This save makes it 2, so the cursor from
    // before is stale.
    SaveKeys(server, player, 1);
    auto stale = Page(server, player, next);
    EXPECT_EQ(stale.status, 409);
    EXPECT_EQ(stale.Code(), "conflict");
    EXPECT_EQ(stale.body["error"]["revision"], 2);
    // The profile is at revision 2, so the cursors starting with 2 are refused for their form, not
    // as stale.
    for (const char* bad : {"", "x", "2", ".Key03", "2.", "2.a%2Fb", "2.%zz", "-1.Key03",
                            "99999999999999999999.Key03"}) {
        auto reply = server.Get(std::string("/v1/cloud/all?cursor=") + bad, player.token);
        EXPECT_EQ(reply.status, 400) << bad << " " << reply.raw;
    }
}

}  // namespace
}  // namespace wg::server::test
