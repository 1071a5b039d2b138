// The committed word lists, read as the game reads them, against the rules they were made by.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/core/StaticData.h"
#include "game/round/WordChecker.h"
#include "tools/wordlists/LetterCounts.h"
#include "tools/wordlists/WordListRules.h"

namespace {

// Splits a text resource at its newlines, which are not kept. The text "ab\ncd\n" gives "ab" and
// "cd": the last newline adds no empty entry, because start has then reached the end of the text.
std::vector<std::string> Lines(const char* resource) {
    std::optional<std::string> text = wg::Resources::LoadText(resource);
    if (!text) {
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded here and the caller gets an empty list.
        ADD_FAILURE() << "missing resource " << resource;
        return {};
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class CommittedListsTest : public ::testing::Test {
protected:
    // The lists are read once for the whole suite, not once per test, so tests must treat them as
    // read-only.
    static void SetUpTestSuite() {
        dictionary = new std::vector<std::string>(Lines("Text/endWords"));
        blocked = new std::vector<std::string>(Lines("Text/blockedWords"));
        startWords = new std::vector<std::string>(Lines("Text/startWords"));
        combinations = new std::vector<std::string>(Lines("Text/combinations"));
    }
    static void TearDownTestSuite() {
        delete dictionary;
        delete blocked;
        delete startWords;
        delete combinations;
    }
    // Owned by the suite: the pointers are valid only between SetUpTestSuite and
    // TearDownTestSuite.
    static inline std::vector<std::string>* dictionary;
    static inline std::vector<std::string>* blocked;
    static inline std::vector<std::string>* startWords;
    static inline std::vector<std::string>* combinations;
};

TEST_F(CommittedListsTest, DictionaryIsSortedPlainWordsOfThreeToEightLetters) {
    // The loop below would pass on an empty list without checking anything, so a minimum size
    // comes first.
    ASSERT_GT(dictionary->size(), 50000u);
    for (const std::string& word : *dictionary) {
        ASSERT_TRUE(wordlists::IsPlainWord(word, 3, 8)) << '"' << word << '"';
    }
    EXPECT_TRUE(std::is_sorted(dictionary->begin(), dictionary->end()));
    // Compares neighbours only, which finds every duplicate as long as the list is sorted, as the
    // line before requires.
    EXPECT_EQ(std::adjacent_find(dictionary->begin(), dictionary->end()), dictionary->end());
}

TEST_F(CommittedListsTest, StartWordsAreDealableBaseWords) {
    ASSERT_GT(startWords->size(), 2000u);
    // Sets, because each start word is looked up in both lists and the inflection rule needs the
    // whole dictionary as well.
    wordlists::WordSet known(dictionary->begin(), dictionary->end());
    wordlists::WordSet never(blocked->begin(), blocked->end());
    for (const std::string& word : *startWords) {
        ASSERT_TRUE(wordlists::IsPlainWord(word, 6, 8)) << word;
        EXPECT_TRUE(known.count(word)) << word << " is not a dictionary word";
        EXPECT_FALSE(never.count(word)) << word << " is blocked";
        EXPECT_FALSE(wordlists::IsInflectedForm(word, known)) << word << " is an inflection";
    }
    EXPECT_EQ(std::adjacent_find(startWords->begin(), startWords->end()), startWords->end());
}

TEST_F(CommittedListsTest, SlursAreBlockedAndNotInTheDictionary) {
    wordlists::WordSet known(dictionary->begin(), dictionary->end());
    wordlists::WordSet never(blocked->begin(), blocked->end());
    // The two lists are checked separately, since being in the blocked list does not by itself
    // take a word out of the dictionary.
    for (const char* slur : {"nigger", "kike", "faggot", "wetback", "cunt", "fuck"}) {
        EXPECT_FALSE(known.count(slur)) << slur;
        EXPECT_TRUE(never.count(slur)) << slur;
    }
    // Mild words stay valid submissions; they are only never dealt.
    for (const char* mild : {"damn", "bastard", "crap"}) {
        EXPECT_TRUE(known.count(mild)) << mild;
        EXPECT_TRUE(never.count(mild)) << mild;
    }
}

TEST_F(CommittedListsTest, EveryStartWordHasItsCountOfWordsInside) {
    // Line i of combinations belongs to line i of startWords, and nothing but position ties them
    // together. A word added to or removed from one list needs the same change at the same place
    // in the other.
    ASSERT_EQ(combinations->size(), startWords->size());
    // The views point into the dictionary's own strings, which must stay unchanged while the index
    // is in use.
    std::vector<std::string_view> views(dictionary->begin(), dictionary->end());
    wordlists::ContainmentIndex index(views);
    for (std::size_t i = 0; i < startWords->size(); ++i) {
        const std::string& line = (*combinations)[i];
        int count = 0;
        auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), count);
        // from_chars stops quietly at the first character that is not a digit, so "25x" would read
        // as 25. Requiring end to be the end of the line turns that down.
        ASSERT_TRUE(error == std::errc() && end == line.data() + line.size()) << line;
        // Stops at the first mismatch, because lists that have slipped by one line would otherwise
        // report nearly every word.
        ASSERT_EQ(count, index.CountWordsInside((*startWords)[i])) << (*startWords)[i];
        EXPECT_GE(count, 20) << (*startWords)[i];
    }
}

// The committed counts come from letter-count containment; the game defines them by
// enumerating arrangements. The two must agree, repeated letters included.
TEST_F(CommittedListsTest, ContainmentCountAgreesWithArrangementEnumeration) {
    // The game's word set is filled from the same dictionary as the index, so a difference in
    // counts can only come from the way of counting.
    StaticData::WORD_HASH.emplace(dictionary->begin(), dictionary->end());
    std::vector<std::string_view> views(dictionary->begin(), dictionary->end());
    wordlists::ContainmentIndex index(views);

    // Chosen for repeated letters, where swapping two equal ones gives the same arrangement and
    // must not count twice, and for inputs shorter than the three-letter minimum.
    std::vector<std::string> sample{"tree",    "coffee", "parent", "assess",  "balloon",
                                    "mississ", "aaa",    "ab",     "",        "banana",
                                    "letters", "eee",    "zzzzzz", "entrails"};
    // Takes every 397th start word, at least six given the minimum size checked above. Enumeration
    // is costly, as eight different letters have 40,320 full-length orders alone.
    for (std::size_t i = 0; i < startWords->size(); i += 397) {
        sample.push_back((*startWords)[i]);
    }
    for (const std::string& word : sample) {
        // An EXPECT lets the loop carry on after a mismatch, so the reset below is still reached.
        // It matters because the word set is static and would outlive this test.
        EXPECT_EQ(index.CountWordsInside(word), WordChecker::GetCombinations(word)) << word;
    }
    StaticData::ResetSession();
}

}  // namespace
