/*
 * Pins the verdict and message that JudgeSubmission gives for a spelled row, from blank through
 * start word, length, dictionary and repeats to acceptance. The table cases share the start word
 * "scat" and the earlier submission "act". The dictionary is passed in as a function, so no word
 * list has to be loaded.
 */
#include "game/round/Submission.h"

#include <gtest/gtest.h>

namespace {

bool InTinyDictionary(std::string_view word) {
    // "at" is a member on purpose: its TooShort verdict can then come only from its length, not
    // from a failed lookup.
    return word == "cat" || word == "act" || word == "cast" || word == "scat" || word == "at";
}

struct JudgeCase {
    const char* spelled;
    SubmissionVerdict verdict;
    const char* message;
};

class JudgeTest : public testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeTest, TestsRunInTheirOrder) {
    const JudgeCase& c = GetParam();
    const std::vector<std::string> submitted = {"act"};
    const Submission s = JudgeSubmission(c.spelled, "scat", submitted, InTinyDictionary);
    EXPECT_EQ(s.verdict, c.verdict) << '"' << c.spelled << '"';
    EXPECT_EQ(s.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JudgeTest,
    testing::Values(JudgeCase{"    ", SubmissionVerdict::Empty, ""},
                    JudgeCase{"", SubmissionVerdict::Empty, ""},
                    // the start word is a dictionary word, yet rejected before the length test
                    JudgeCase{"scat", SubmissionVerdict::MatchesStartWord,
                              "Cannot Match Start Word!"},
                    JudgeCase{"at  ", SubmissionVerdict::TooShort, "Must Be 3+ Letters Long!"},
                    JudgeCase{"xqz ", SubmissionVerdict::Invalid, "\"XQZ\" is Invalid!"},
                    // a gap left in the row stays inside the word and fails the dictionary
                    JudgeCase{"c at", SubmissionVerdict::Invalid, "\"C AT\" is Invalid!"},
                    JudgeCase{"act ", SubmissionVerdict::AlreadySubmitted, "Already Submitted!"},
                    JudgeCase{" cat", SubmissionVerdict::Accepted, ""},
                    JudgeCase{"cast", SubmissionVerdict::Accepted, ""}));

TEST(JudgeTest, WordIsTrimmedAndRejectionsAreMarked) {
    const Submission s = JudgeSubmission("  cat ", "scat", {}, InTinyDictionary);
    EXPECT_EQ(s.word, "cat");
    EXPECT_FALSE(s.IsRejection());
    EXPECT_TRUE(JudgeSubmission("ca", "scat", {}, InTinyDictionary).IsRejection());
    // A repeated word is neither accepted nor a rejection, yet it carries a message. Code that
    // needs to know whether a word was rejected must ask IsRejection and not look for a non-empty
    // message.
    EXPECT_FALSE(JudgeSubmission("act", "scat", {"act"}, InTinyDictionary).IsRejection());
}

}  // namespace
