/*
 * Feeds small in-memory lists to the word list rules and compares the exact results, so no data
 * file is involved and a failure points at a rule. The inputs put entries that must be kept beside
 * near misses that must not. Expected lists are compared in order, which checks sorting as well as
 * content. The last test combines the rules: inflection, blocking, word length and the count of
 * words inside together decide which start words are dealt.
 */
#include "tools/wordlists/WordListRules.h"

#include <gtest/gtest.h>

namespace wordlists {
namespace {

// The expected answer depends on the fixture's dictionary as well as on the word: a new case
// marked true needs its base word in that dictionary.
struct InflectionCase {
    const char* word;
    bool inflected;
};

// Besides plain bases the dictionary holds traps such as "glass", "across", "sing" and "bed",
// entries in their own right that end like an inflection.
class InflectionTest : public ::testing::TestWithParam<InflectionCase> {
protected:
    const WordSet dictionary{"planet", "box",  "city",  "jump", "bake", "nap",   "carry", "sing",
                             "make",   "run",  "tall",  "wide", "big",  "crazy", "glass", "across",
                             "class",  "mean", "press", "tree", "bed",  "red",   "moss"};
};

TEST_P(InflectionTest, RecognisesRegularFormsOfDictionaryWords) {
    // The word is streamed into the message because gtest would otherwise describe the failing
    // parameter only as raw bytes.
    EXPECT_EQ(IsInflectedForm(GetParam().word, dictionary), GetParam().inflected)
        << GetParam().word;
}

// The true cases cover a bare ending ("planets"), a restored e ("baked" from "bake"), a doubled
// consonant ("napped" from "nap") and y turned to i ("cities" from "city"). "mosss" must fail
// although dropping its last s leaves "moss", "garden" has no base here, and "s" would leave an
// empty stem.
INSTANTIATE_TEST_SUITE_P(
    Forms, InflectionTest,
    ::testing::Values(InflectionCase{"planets", true}, InflectionCase{"boxes", true},
                      InflectionCase{"cities", true}, InflectionCase{"jumped", true},
                      InflectionCase{"baked", true}, InflectionCase{"napped", true},
                      InflectionCase{"carried", true}, InflectionCase{"singing", true},
                      InflectionCase{"making", true}, InflectionCase{"running", true},
                      InflectionCase{"taller", true}, InflectionCase{"wider", true},
                      InflectionCase{"biggest", true}, InflectionCase{"craziest", true},
                      InflectionCase{"classes", true}, InflectionCase{"meaning", true},
                      InflectionCase{"presses", true},
                      // base words that merely end like an inflection
                      InflectionCase{"glass", false}, InflectionCase{"across", false},
                      InflectionCase{"sing", false}, InflectionCase{"trees", true},
                      InflectionCase{"bed", false}, InflectionCase{"red", false},
                      InflectionCase{"mosss", false}, InflectionCase{"garden", false},
                      InflectionCase{"s", false}));

TEST(ParseListFileTest, TrimsLinesAndDropsBlanksAndComments) {
    // Mixes CRLF and LF endings, and "delta" has no line end at all, so the last line must still
    // be returned.
    EXPECT_EQ(ParseListFile("# heading\r\n  alpha \r\n\tbeta\n\n   \n# gamma\ndelta"),
              (std::vector<std::string>{"alpha", "beta", "delta"}));
    EXPECT_TRUE(ParseListFile("").empty());
    EXPECT_TRUE(ParseListFile("\n\r\n").empty());
}

TEST(CountDistinctWordsInsideTest, DoesNotCountTheStartWordOrAPluralBesideItsSingular) {
    std::vector<std::string_view> inside{"cats", "cat",  "act",   "acts", "scat",
                                         "tsar", "star", "stars", "rats", "sat"};
    // "cats", "acts" and "stars" pair with a singular inside; "rats" has no "rat" here.
    EXPECT_EQ(CountDistinctWordsInside("stars", inside), 7);
}

TEST(BuildDictionaryTest, KeepsPlainWordsOfThreeToEightLettersWithoutThoseLeftOut) {
    // "ox" is too short and "notebooks" has nine letters, one over the limit that "notebook" just
    // meets; "act's" and "café" contain characters outside a to z.
    std::vector<std::string> source{"tree", "Tree",     "ox",        "act's", "bed",  "bed",
                                    "café", "notebook", "notebooks", "slurx", "zebra"};
    EXPECT_EQ(BuildDictionary(source, WordSet{"slurx"}),
              (std::vector<std::string>{"bed", "notebook", "tree", "zebra"}));
}

TEST(SelectStartWordsTest, DealsOnlyCommonBaseWordsWithEnoughDistinctWordsInside) {
    // "parent" and its anagram "entrap" hold 32 other words. "parents" is the plural of
    // "parent" and "apterns" of the blocked "aptern", which the dictionary leaves out;
    // "patent" is blocked; "nap" is too short.
    std::vector<std::string> dictionary{
        "ant",  "ape",  "apt",  "are",  "art",    "ear",    "eat",    "era",    "nap",
        "nape", "neat", "pan",  "pane", "pant",   "par",    "pare",   "parent", "parents",
        "pat",  "pea",  "pear", "peat", "pen",    "pent",   "per",    "pert",   "ran",
        "rant", "rap",  "rat",  "rate", "patent", "entrap", "arpent", "trepan", "apterns"};
    // "parent" is listed twice but must be dealt once.
    std::vector<std::string> common{"parent", "parents", "patent", "nap",
                                    "entrap", "parent",  "apterns"};
    WordSet blocked{"patent", "aptern"};
    StartWordRules rules;
    rules.minDistinctWordsInside = 20;

    std::vector<StartWord> chosen = SelectStartWords(common, dictionary, blocked, rules);

    ASSERT_EQ(chosen.size(), 2u);
    // Both words have the same count and "parent" comes first in the common list, so the result
    // does not simply keep input order.
    EXPECT_EQ(chosen[0].word, "entrap");
    EXPECT_EQ(chosen[1].word, "parent");
    // Every word but "parents", "apterns", "patent" (two t's) and the start word itself.
    EXPECT_EQ(chosen[1].combinations, static_cast<int>(dictionary.size()) - 4);
    EXPECT_EQ(chosen[0].combinations, chosen[1].combinations);

    // One more than the 32 words inside, so both candidates drop out.
    rules.minDistinctWordsInside = 33;
    EXPECT_TRUE(SelectStartWords(common, dictionary, blocked, rules).empty());
}

}  // namespace
}  // namespace wordlists
