// The leaderboard's display names: what a chosen name may be, as a table, and the default name.
#include "server/puzzle/DisplayName.h"

#include <gtest/gtest.h>

namespace wg::server::test {
namespace {

// Checks the name rules through a table and the default name by direct calls. Each NameCase goes
// through Judge, which returns a tidied name and a problem; an empty problem means the name was
// taken. A null `kept` therefore expects some problem, whatever its text.
struct NameCase {
    const char* name;
    const char* kept;  // nullptr: refused
};

class DisplayNameRulesTest : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameRulesTest, TakesOrRefusesTheName) {
    // Two words of different length: "heck" is refused even inside "ohheckno", while "ass" must
    // stand alone, so "Class Act" passes.
    const DisplayNameRules rules({"heck", "ass"});
    const NameCase& c = GetParam();
    const auto verdict = rules.Judge(c.name);
    if (c.kept) {
        EXPECT_EQ(verdict.problem, "") << c.name;
        EXPECT_EQ(verdict.name, c.kept);
    } else {
        EXPECT_NE(verdict.problem, "") << c.name << " was taken as " << verdict.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayNameRulesTest,
    testing::Values(NameCase{"Word Nerd", "Word Nerd"},
                    NameCase{"  Word   Nerd  ", "Word Nerd"},  // spaces tidied, then measured
                    NameCase{"Ann", "Ann"}, NameCase{"O'Neil-Smith_2.0", "O'Neil-Smith_2.0"},
                    NameCase{"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
                    NameCase{"abcdefghijklmnopqrstu", nullptr},  // 21
                    NameCase{"ab", nullptr}, NameCase{"  ab   ", nullptr}, NameCase{"", nullptr},
                    NameCase{"Tab\tName", nullptr}, NameCase{"Bell\x07", nullptr},
                    NameCase{"\xC3\x89mile", nullptr},  // letters beyond A to Z
                    NameCase{"Bob!", nullptr}, NameCase{"<script>", nullptr},
                    NameCase{"HECK", nullptr}, NameCase{"the h3ck", nullptr},
                    NameCase{"ohheckno", nullptr}, NameCase{"h.e.c.k", nullptr},
                    NameCase{"a.s.s", nullptr}, NameCase{"4SS", nullptr},
                    // A short refused word inside another word is no match.
                    NameCase{"Class Act", "Class Act"}, NameCase{"Bass Player", "Bass Player"}));

TEST(DisplayName, TheDefaultNameCarriesDigitsOfThePlayerId) {
    // The number fits the first eight hex digits read as a value and cut to four decimal digits:
    // 0000ffff is 65535, which gives 5535. Zero is padded to 0000, and the digits after the eighth
    // change nothing.
    EXPECT_EQ(DefaultDisplayName("0000ffff000000000000000000000000"), "Player 5535");
    EXPECT_EQ(DefaultDisplayName("00000000aaaaaaaaaaaaaaaaaaaaaaaa"), "Player 0000");
    EXPECT_EQ(DefaultDisplayName("0000ffff000000000000000000000000"),
              DefaultDisplayName("0000ffff999999999999999999999999"));
}

TEST(DisplayName, TheShippedListRefusesRolesAndTheCuratedWords) {
    auto rules =
        DisplayNameRules::Load(std::string(WG_SOURCE_DIR) + "/assets/Text/refusedNames.txt");
    ASSERT_TRUE(rules);
    // The digit 1 is read as the letter i, so the disguised role is still caught.
    EXPECT_NE(rules->Judge("Adm1n").problem, "");
    EXPECT_NE(rules->Judge("The Moderator").problem, "");
    EXPECT_EQ(rules->Judge("Garden Gnome").problem, "");
    // A file that can't be read gives an empty result, not a rule set that would accept every
    // name.
    EXPECT_FALSE(DisplayNameRules::Load("/nonexistent/refusedNames.txt"));
}

}  // namespace
}  // namespace wg::server::test
