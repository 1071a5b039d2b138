/*
 * Checks word lookup and the counting of dictionary words that can be arranged from a start word's
 * letters. Both read StaticData::WORD_HASH, which a test fills through UseDictionary before asking
 * and which is dropped again after each test. The count is reported less one, so -1 means that
 * nothing was found.
 */
#include "game/round/WordChecker.h"

#include <gtest/gtest.h>

namespace {

class WordCheckerTest : public ::testing::Test {
protected:
    // The dictionary is static and would outlive the test. The case that expects no dictionary
    // relies on this reset, whatever order the tests run in.
    void TearDown() override { StaticData::ResetSession(); }
    static void UseDictionary(std::initializer_list<const char*> words) {
        // emplace replaces a set that is already there, so a second call does not add to the first
        // dictionary.
        StaticData::WORD_HASH.emplace(words.begin(), words.end());
    }
};

TEST_F(WordCheckerTest, ChecksExactCaseSensitiveMembership) {
    UseDictionary({"tree", "stone", "Capital"});
    EXPECT_TRUE(WordChecker::CheckWordValid("tree"));
    EXPECT_TRUE(WordChecker::CheckWordValid("Capital"));
    // Near misses by case, surrounding space and length show that the lookup neither trims nor
    // folds its input; a caller has to do that beforehand.
    for (const char* miss : {"Tree", "TREE", "capital", " tree", "tree ", "tre", "trees", ""}) {
        EXPECT_FALSE(WordChecker::CheckWordValid(miss)) << '"' << miss << '"';
    }
}

TEST_F(WordCheckerTest, EmptyStringIsValidOnlyWhenTheDictionaryHoldsIt) {
    UseDictionary({"tree", ""});
    EXPECT_TRUE(WordChecker::CheckWordValid(""));
}

TEST_F(WordCheckerTest, NothingIsValidBeforeTheDictionaryIsLoaded) {
    ASSERT_FALSE(StaticData::WORD_HASH.has_value());
    EXPECT_FALSE(WordChecker::CheckWordValid("tree"));
    // Without a dictionary no arrangement is found, so the result is 0 - 1 = -1 and not an error.
    EXPECT_EQ(WordChecker::GetCombinations("tree"), -1);
}

struct CombinationCase {
    const char* word;
    int32_t expected;
    const char* why;
};

class GetCombinationsTest : public WordCheckerTest,
                            public ::testing::WithParamInterface<CombinationCase> {};

TEST_P(GetCombinationsTest, CountsDistinctDictionaryArrangementsMinusOne) {
    // All cases share this dictionary, which also holds words that a given start word just fails
    // to spell. One is subtracted even if the start word is not listed: "tca" finds "cat" and
    // "act", so 2 - 1 = 1. A result of 0 therefore means one match, and -1 means none.
    UseDictionary({"tee", "tree", "eee", "cat", "act", "cast", "cats", "scat", "at", "sat", "ta",
                   "aaa", "banana", "nab", "ban", "nan", "bananas"});
    const CombinationCase& c = GetParam();
    EXPECT_EQ(WordChecker::GetCombinations(c.word), c.expected) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Words, GetCombinationsTest,
    ::testing::Values(CombinationCase{"tree", 1, "tee and tree, minus one; eee needs three e's"},
                      CombinationCase{"at", -1, "under three letters nothing is arranged"},
                      CombinationCase{"", -1, "the empty word"},
                      CombinationCase{"cat", 1, "cat and act, minus one"},
                      CombinationCase{"cast", 5, "cat act cast cats scat sat; at is too short"},
                      CombinationCase{"tca", 1,
                                      "a start word not in the dictionary still loses one"},
                      CombinationCase{"aaa", 0, "repeated letters make one arrangement"},
                      CombinationCase{"banana", 4, "nab ban nan aaa banana; bananas needs an s"},
                      CombinationCase{"CAT", -1, "capitals never match lower-case words"}),
    [](const ::testing::TestParamInfo<CombinationCase>& info) {
        // A test name may not be empty, so the empty word gets a name of its own. "cat" and "CAT"
        // stay distinct because names are case-sensitive.
        return info.param.word[0] ? std::string(info.param.word) : std::string("empty");
    });

TEST_F(WordCheckerTest, CountKeepsItsArrangementsUntilTheNextCount) {
    UseDictionary({"cat", "act"});
    EXPECT_EQ(WordChecker::GetCombinations("cat"), 1);
    // A shorter word afterwards must not count what the longer one left behind.
    EXPECT_EQ(WordChecker::GetCombinations("ca"), -1);
}

}  // namespace
