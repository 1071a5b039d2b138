#include "game/round/SubWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/Resources.h"
#include "game/core/TextReading.h"
#include "game/round/RoundMissedWords.h"

namespace {

std::vector<std::string> Lines(const char* resource) {
    auto range = TextReading::SplitToLines(wg::Resources::LoadText(resource));
    return std::vector<std::string>(range.begin(), range.end());
}

// The reference: a word is inside when no letter is used more often than the start word has it.
bool SpelledFrom(const std::string& word, std::string_view letters) {
    // The start word adds to the counts and the word takes from them. "balloon" has one a, so
    // "aaa" brings that count to 0 and then to -1, which ends the check. Reading as unsigned char
    // keeps bytes above 127 from becoming negative indexes.
    std::array<int, 256> counts{};
    for (unsigned char c : letters)
        ++counts[c];
    for (unsigned char c : word) {
        if (--counts[c] < 0) return false;
    }
    return true;
}

std::vector<std::string> Sorted(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

TEST(SubWords, AgreesWithLetterCountingOverTheRealDictionary) {
    std::vector<std::string> words = Lines("Text/endWords");
    ASSERT_GT(words.size(), 50000u);
    WordSet dictionary(words.begin(), words.end());
    SubWordIndex index(dictionary);
    EXPECT_EQ(index.WordCount(), dictionary.size());
    // Every 97th start word, plus words with repeated letters and none inside.
    std::vector<std::string> starts = Lines("Text/startWords");
    std::vector<std::string> sample = {"balloon", "mississi", "zzzzzz", "aaa", ""};
    for (std::size_t i = 0; i < starts.size(); i += 97)
        sample.push_back(starts[i]);
    for (const std::string& start : sample) {
        std::vector<std::string> expected;
        for (const std::string& word : words) {
            // Matches are kept in file order and not sorted, so the comparison below holds only
            // while the word list itself is sorted and free of duplicates.
            if (word.size() >= 3 && SpelledFrom(word, start)) expected.push_back(word);
        }
        EXPECT_EQ(Sorted(index.WordsInside(start, 3)), expected) << start;
    }
}

// Words whose letters do not pack into a number (too long, capitals, other bytes) are found
// beside the ones that do, from short and long letter sets alike.
TEST(SubWords, WordsOfAnyLengthAndAnyBytesAreFoundBesideTheLowerCaseOnes) {
    const std::vector<std::string> words = {"cab",  "abc",          "Cab",          "caf\xc3\xa9",
                                            "ab-c", "abcdefghijkl", "abcdefghijklm"};
    const SubWordIndex index(WordSet(words.begin(), words.end()));
    const std::string_view letters[] = {"abc",           "Cabc",          "abc-", "fac\xc3\xa9",
                                        "mlkjihgfedcba", "lkjihgfedcbaZ", "ab"};
    for (std::string_view start : letters) {
        std::vector<std::string> expected;
        for (const std::string& word : words) {
            if (word.size() >= 3 && SpelledFrom(word, start)) expected.push_back(word);
        }
        EXPECT_EQ(Sorted(index.WordsInside(start, 3)), Sorted(expected)) << start;
    }
}

TEST(SubWords, MissedWordsLeaveOutTheFoundAndTheStartWordAndPutCommonLongestFirst) {
    WordSet dictionary{"garden", "danger", "grand", "range", "anger", "dare", "read",
                       "gander", "rag",    "nag",   "ear",   "era",   "grade"};
    WordSet common{"danger", "range", "read", "rag", "ear", "grade"};
    SubWordIndex index(dictionary);
    // Of the 13 words, "garden" is the start word and three are found, which leaves 9: four in the
    // common set and five outside it. Words of equal length come alphabetically, so "anger" stands
    // before "grand".
    MissedWords missed = FindMissedWords(index, common, "garden", {"range", "ear", "dare"});
    EXPECT_EQ(missed.common, (std::vector<std::string>{"danger", "grade", "read", "rag"}));
    EXPECT_EQ(missed.rarer, (std::vector<std::string>{"gander", "anger", "grand", "era", "nag"}));
    EXPECT_EQ(missed.Count(), 9u);
}

TEST(SubWords, TheCommonTierIsPartOfTheDictionary) {
    const WordSet& common = CommonTier();
    EXPECT_GT(common.size(), 20000u);
    EXPECT_TRUE(common.count("garden"));
    std::vector<std::string> words = Lines("Text/endWords");
    WordSet dictionary(words.begin(), words.end());
    for (const std::string& word : common)
        ASSERT_TRUE(dictionary.count(word)) << word;
}

TEST(SubWords, AStartWordWithNothingInsideMissesNothing) {
    SubWordIndex index(WordSet{"cat", "act"});
    EXPECT_EQ(FindMissedWords(index, {}, "zzzzzz", {}).Count(), 0u);
    EXPECT_EQ(FindMissedWords(index, {}, "", {}).Count(), 0u);
}

std::vector<std::string> AllOf(const MissedWords& missed) {
    std::vector<std::string> all = missed.common;
    all.insert(all.end(), missed.rarer.begin(), missed.rarer.end());
    return Sorted(all);
}

// The index made on a worker while the round is played belongs to the dictionary as it was; a
// dictionary changed since is indexed again rather than answered from the stale copy.
TEST(SubWords, ARoundsIndexMadeAheadFollowsTheDictionary) {
    StaticData::WORD_HASH = WordSet{"garden", "grand", "range"};
    RoundMissedWords::Prepare();
    EXPECT_EQ(AllOf(RoundMissedWords::For("garden", {})), Sorted({"grand", "range"}));
    RoundMissedWords::Prepare();
    // The set is changed in place after Prepare, so its address alone would not tell that the
    // prepared index is out of date.
    StaticData::WORD_HASH->insert("anger");
    EXPECT_EQ(AllOf(RoundMissedWords::For("garden", {"grand"})), Sorted({"anger", "range"}));
    RoundMissedWords::Reset();
    StaticData::WORD_HASH.reset();
    // Preparing without a dictionary has to be harmless, and the answer is then an empty result.
    RoundMissedWords::Prepare();
    EXPECT_EQ(RoundMissedWords::For("garden", {}).Count(), 0u);
}

}  // namespace
