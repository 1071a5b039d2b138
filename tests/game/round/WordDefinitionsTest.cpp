/*
 * Looks up words in the packed definitions resource and checks that inflected forms lead to their
 * base forms, and that damaged or absent data gives empty answers in place of a crash. The
 * definitions are static state that a lookup opens by itself when nothing has been opened yet,
 * while OpenFromBytes puts given bytes in their place. Each test therefore starts and ends with
 * Reset.
 */
#include "game/round/WordDefinitions.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/testing/LogCapture.h"

namespace {

class WordDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override { WordDefinitions::Reset(); }
    void TearDown() override { WordDefinitions::Reset(); }
    static std::vector<uint8_t> RealBytes() {
        // An unreadable resource becomes an empty vector, which the size check in the test then
        // turns into a plain failure.
        return wg::Resources::LoadBytes("Text/definitions", {".bin"})
            .value_or(std::vector<uint8_t>{});
    }
};

// Part of speech and lemma must match exactly, the text only somewhere in a gloss. An empty text
// is found in the first gloss, so such a case still demands a sense with at least one gloss.
bool Mentions(const std::vector<WordSense>& senses, const std::string& pos,
              const std::string& lemma, const std::string& text) {
    for (const WordSense& sense : senses) {
        if (sense.partOfSpeech != pos || sense.lemma != lemma) continue;
        for (const std::string& gloss : sense.glosses) {
            if (gloss.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

TEST_F(WordDefinitionsTest, DefinesWordsAndTheirInflectionsThroughTheirBaseForms) {
    struct Case {
        const char* word;
        const char* pos;
        const char* lemma;
        const char* text;
    } cases[] = {
        {"cat", "noun", "cat", "feline mammal"},
        {"cats", "noun", "cat", "feline mammal"},  // regular plural
        {"geese", "noun", "goose", "web-footed"},  // exception list
        {"running", "verb", "run", ""},            // -ing rule
        {"happiest", "adjective", "happy", ""},    // exception list of adjectives
        {"quickly", "adverb", "quickly", "rapid"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Mentions(WordDefinitions::Lookup(c.word), c.pos, c.lemma, c.text)) << c.word;
    }
    EXPECT_TRUE(WordDefinitions::Lookup("zzzzz").empty());
    // A word that is not found must not mark the whole resource as unavailable.
    EXPECT_TRUE(WordDefinitions::IsAvailable());
}

TEST_F(WordDefinitionsTest, DamagedResourcesAnswerNothingAndNeverCrash) {
    std::vector<uint8_t> real = RealBytes();
    // The cuts at 5 and 400 bytes below need a resource at least that long, and this guard stops
    // the test before they could run past the end.
    ASSERT_GT(real.size(), 100000u);
    std::vector<std::vector<uint8_t>> damaged = {
        {},
        std::vector<uint8_t>(real.begin(), real.begin() + 5),    // inside the magic
        std::vector<uint8_t>(real.begin(), real.begin() + 400),  // inside the index
        std::vector<uint8_t>(4096, 0xff),
    };
    for (const auto& bytes : damaged) {
        EXPECT_FALSE(WordDefinitions::OpenFromBytes(bytes));
        // The real resource does define "cat", so an empty answer also shows that a refused open
        // is not followed by a quiet fallback to it.
        EXPECT_TRUE(WordDefinitions::Lookup("cat").empty());
    }
    // An intact index over blocks gone bad: found at lookup, logged once.
    wg::harness::LogCapture log;
    std::vector<uint8_t> rotten = real;
    // Only the second half is overwritten, which leaves the index readable, so opening succeeds
    // and the damage shows up when "zebra" is read. The word has to lie in that half for the test
    // to work.
    std::fill(rotten.begin() + rotten.size() / 2, rotten.end(), 0x5a);
    ASSERT_TRUE(WordDefinitions::OpenFromBytes(rotten));
    EXPECT_TRUE(WordDefinitions::Lookup("zebra").empty());
    // The repeat shows that the failure is remembered: still no answer, and no second error in the
    // log.
    EXPECT_TRUE(WordDefinitions::Lookup("zebra").empty());
    EXPECT_FALSE(WordDefinitions::IsAvailable());
    EXPECT_EQ(log.Count(wg::LogLevel::Error), 1u);
}

TEST_F(WordDefinitionsTest, AMissingResourceIsReportedOnceAndTheGameGoesOn) {
    // The roots are global and have to be put back for later tests. The checks in between are
    // EXPECTs, which do not return early, so the restoring line is reached even when one fails.
    auto roots = wg::Resources::Roots();
    wg::Resources::SetRoots({"/nonexistent"});
    wg::harness::LogCapture log;
    EXPECT_TRUE(WordDefinitions::Lookup("cat").empty());
    EXPECT_TRUE(WordDefinitions::Lookup("dog").empty());
    EXPECT_EQ(log.Count(wg::LogLevel::Error), 1u);
    wg::Resources::SetRoots(roots);
}

}  // namespace
