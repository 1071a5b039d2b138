// The daily puzzle on one PostgreSQL database behind two server processes: one key, so one
// word; one entry per player however the two are raced; and the same ranks from either.
#include <future>

#include "tests/server/PostgresCluster.h"
#include "tests/server/PuzzleRounds.h"
#include "tests/server/ServerProcess.h"

namespace wg::server::test {
namespace {

using nlohmann::json;

std::string SignIn(const ServerProcess& server, const std::string& account) {
    auto code = Http("POST", server.Url("/v1/dev/code"), json{{"account", account}}.dump());
    auto signin =
        Http("POST", server.Url("/v1/auth/signin"),
             json{{"provider", "googleplay"}, {"code", code.body.value("code", "")}}.dump());
    EXPECT_EQ(signin.status, 200) << signin.raw;
    return signin.body.value("sessionToken", "");
}

TEST(PostgresPuzzle, TwoProcessesAgreeOnTheWordTheEntriesAndTheRanks) {
    PostgresCluster cluster;
    if (!cluster.Available()) GTEST_SKIP() << "PostgreSQL tests skipped: " << cluster.WhyNot();
    const std::string database = cluster.NewDatabase();
    ServerProcess a(database);
    ServerProcess b(database);
    HttpReply todayA, todayB;
    do {  // asked again when midnight fell between the two answers
        todayA = Http("GET", a.Url("/v1/puzzle/today"));
        todayB = Http("GET", b.Url("/v1/puzzle/today"));
        ASSERT_EQ(todayA.status, 200) << todayA.raw;
    } while (todayA.body["date"] != todayB.body["date"]);
    ASSERT_EQ(todayA.body["word"], todayB.body["word"]);
    const std::string number = std::to_string(todayA.body["puzzle"].get<int64_t>());
    const auto inside = WordsInside(todayA.body["word"]);
    ASSERT_GE(inside.size(), 4u);

    // Six players, entered through either process; two pairs tie.
    const std::vector<std::vector<PlayedWord>> rounds = {
        {{inside[0], 1}, {inside[1], 2}},
        {{inside[0], 1}},
        {{inside[0], 5}, {inside[1], 6}},
        {},
        {{inside[2], 1}, {inside[3], 2}, {inside[1], 3}},
        {{inside[3], 9}}};
    std::vector<std::string> tokens;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const ServerProcess& via = i % 2 ? b : a;
        tokens.push_back(SignIn(via, "racer" + std::to_string(i)));
        auto entry = Http("POST", via.Url("/v1/puzzle/" + number + "/entry"),
                          Entry("r" + std::to_string(i), rounds[i]).dump(), tokens.back());
        ASSERT_EQ(entry.status, 200) << entry.raw;
    }
    // One player's two rounds raced through both processes at once: one of them is the entry.
    const std::string racer = SignIn(a, "double");
    auto send = [&](const ServerProcess& via, const std::string& id) {
        return std::async(std::launch::async, [&via, id, &racer, &number, &inside] {
            return Http("POST", via.Url("/v1/puzzle/" + number + "/entry"),
                        Entry(id, {{inside[0], 1}}).dump(), racer)
                .status;
        });
    };
    auto first = send(a, "one");
    auto second = send(b, "two");
    const long statuses[] = {first.get(), second.get()};
    EXPECT_EQ(std::count(std::begin(statuses), std::end(statuses), 200), 1);
    EXPECT_EQ(std::count(std::begin(statuses), std::end(statuses), 409), 1);

    for (const std::string& token : {std::string(), tokens[2]}) {
        auto boardA = Http("GET", a.Url("/v1/puzzle/" + number + "/leaderboard"), "", token);
        auto boardB = Http("GET", b.Url("/v1/puzzle/" + number + "/leaderboard"), "", token);
        ASSERT_EQ(boardA.status, 200) << boardA.raw;
        EXPECT_EQ(boardA.body, boardB.body);
        EXPECT_EQ(boardA.body["players"], rounds.size() + 1);
        // Ranks never fall as the list goes down, and a tie shares its rank.
        const auto& top = boardA.body["top"];
        for (size_t i = 1; i < top.size(); ++i) {
            EXPECT_LE(top[i]["score"], top[i - 1]["score"]);
            if (top[i]["score"] == top[i - 1]["score"])
                EXPECT_EQ(top[i]["rank"], top[i - 1]["rank"]);
            else
                EXPECT_EQ(top[i]["rank"], i + 1);
        }
    }
}

}  // namespace
}  // namespace wg::server::test
