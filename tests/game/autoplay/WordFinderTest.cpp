#include "game/autoplay/WordFinder.h"

#include <gtest/gtest.h>

namespace {

TEST(WordFinderTest, FindsOnlyWordsTheLettersSpell) {
    const WordSet dictionary = {"garden", "grand", "danger", "range", "anger",   "reed",
                                "dear",   "read",  "dare",   "ad",    "gardens", "eggs"};
    // "reed" needs two e's, "gardens" an s, "ad" is too short, "garden" is the start word.
    EXPECT_EQ(
        FindWordsIn("garden", dictionary),
        (std::vector<std::string>{"anger", "danger", "dare", "dear", "grand", "range", "read"}));
    EXPECT_TRUE(FindWordsIn("xyz", dictionary).empty());
}

}  // namespace
