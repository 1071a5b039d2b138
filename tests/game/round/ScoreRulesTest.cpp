/*
 * Checks the round's arithmetic as pure functions, with no scene, clock or profile. A word is
 * scored from its letters, length, combo count and the mode's multiplier; a round's score then
 * becomes coins and experience through the mode's reward factors. The last tests cover the
 * settings of each timed mode and how a combo decays over time spent away. Expected values are
 * written out by hand, so a change of balance has to be made here as well.
 */
#include "game/round/ScoreRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using G = StaticData::GAMETYPE;

struct WordCase {
    const char* word;
    G mode;
    int32_t numCombos;
    int32_t expected;
};

class WordScoreTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordScoreTest, MatchesTheLetterTableLengthAndCombo) {
    const WordCase& c = GetParam();
    EXPECT_EQ(
        ScoreRules::WordScore(c.word, c.numCombos, ScoreRules::SettingsFor(c.mode).scoreMultiplier),
        c.expected)
        << c.word;
}

// The score is letter sum x length factor x combo factor x mode multiplier, with the fraction
// dropped. Three to seven letters give length factors 1, 1.5, 2, 2.5 and 3. So quiz is 20 x 1.5 x
// 1.5 = 45, jazz is 25 x 1.5 = 37.5, cut to 37, and zebra is 14 x 2 x 1.25 = 35.
INSTANTIATE_TEST_SUITE_P(
    Table, WordScoreTest,
    testing::Values(WordCase{"cat", G::Normal, 1, 4}, WordCase{"quiz", G::RapidFire, 1, 45},
                    WordCase{"jazz", G::Normal, 1, 37}, WordCase{"letters", G::Normal, 1, 21},
                    WordCase{"oxygen", G::Normal, 1, 37},
                    // third word of a streak: factor 1.5
                    WordCase{"cat", G::Combos, 3, 6}, WordCase{"zebra", G::Combos, 2, 35},
                    // upper case letters are worth 1 each, like anything outside b..z
                    WordCase{"CAT", G::Normal, 1, 3}, WordCase{"a-b", G::Normal, 1, 4}));

TEST(LetterValueTest, EveryLetterHasItsClass) {
    const std::string classes[] = {"aeilnorstu", "bcdgmp", "fhkvwy", "jx", "qz"};
    const float values[] = {1, 2, 4, 6, 9};
    int covered = 0;
    for (int k = 0; k < 5; ++k) {
        for (char c : classes[k]) {
            EXPECT_EQ(ScoreRules::LetterValueOf(static_cast<char16_t>(c)), values[k]) << c;
            ++covered;
        }
    }
    // Guards the lists above: a letter left out makes the count short, and one put in two classes
    // fails the value check.
    EXPECT_EQ(covered, 26);
    EXPECT_EQ(ScoreRules::LetterValueOf(u'{'), 1);  // just past z
    EXPECT_EQ(ScoreRules::LetterValueOf(u'Z'), 1);
    EXPECT_EQ(ScoreRules::LetterValueOf(u' '), 1);
}

struct RewardCase {
    G mode;
    int32_t score;
    int32_t coins;
    int32_t experience;
};

class RewardTest : public testing::TestWithParam<RewardCase> {};

TEST_P(RewardTest, CoinsAndExperienceFollowTheModeFactors) {
    const RewardCase& c = GetParam();
    const auto f = ScoreRules::RewardFactorsFor(c.mode);
    EXPECT_EQ(ScoreRules::RoundCoins(c.score, f.coin, 1), c.coins);
    EXPECT_EQ(ScoreRules::RoundExperience(c.score, f.experience, 1), c.experience);
}

// A score above zero earns a flat 5 coins and 1 experience on top of the scaled part, so a score
// of 1 still brings 5 and 1. A score of zero earns nothing, not even the flat part.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardTest,
    testing::Values(RewardCase{G::Normal, 100, 45, 55}, RewardCase{G::Combos, 250, 45, 57},
                    RewardCase{G::RapidFire, 100, 25, 28}, RewardCase{G::DailyWord, 100, 45, 55},
                    RewardCase{G::Normal, 0, 0, 0}, RewardCase{G::Combos, 0, 0, 0},
                    RewardCase{G::Normal, 1, 5, 1}));

TEST(RewardTest, MultipliersScaleBeforeRoundingAndHugeScoresSaturate) {
    // Doubling the finished reward of 45 would give 90 instead.
    EXPECT_EQ(ScoreRules::RoundCoins(100, 5, 2), 85);        // 2 x 40 + 5
    EXPECT_EQ(ScoreRules::RoundExperience(100, 3, 2), 109);  // 108 + 1
    // The product is far beyond 32 bits; it must stop at the maximum and not wrap to a negative
    // reward.
    EXPECT_EQ(ScoreRules::RoundCoins(INT32_MAX, 5, 1000), INT32_MAX);
    EXPECT_EQ(ScoreRules::RoundExperience(INT32_MAX, 3, 1000), INT32_MAX);
}

TEST(ModeSettingsTest, FourModes) {
    EXPECT_EQ(ScoreRules::SettingsFor(G::Normal).gameDuration, 75);
    EXPECT_EQ(ScoreRules::SettingsFor(G::DailyWord).gameDuration, 90);
    const auto rapid = ScoreRules::SettingsFor(G::RapidFire);
    EXPECT_EQ(rapid.gameDuration, 18);
    EXPECT_EQ(rapid.scoreMultiplier, 1.5f);
    EXPECT_TRUE(rapid.addsTimePerWord);
    EXPECT_FALSE(rapid.hasCombos);
    const auto combos = ScoreRules::SettingsFor(G::Combos);
    EXPECT_EQ(combos.gameDuration, 45);
    EXPECT_TRUE(combos.hasCombos);
    EXPECT_FALSE(combos.addsTimePerWord);
    EXPECT_EQ(ScoreRules::RewardFactorsFor(static_cast<G>(7)).coin, 1);
}

TEST(ComboCatchUpTest, LongAbsenceDropsWholeLevels) {
    // 12 s away with 4 s of window left: c = -8, x = 3.2, three levels lost.
    auto r = ScoreRules::CatchUpCombo(6, 4, 12);
    EXPECT_EQ(r.levelsLost, 3);
    EXPECT_EQ(r.numCombos, 3);
    // The remainder is 3 - 3.2, so it is counted in 2.5-second steps, not in seconds.
    EXPECT_NEAR(r.comboTime, -0.2f, 1e-5f);

    // Never below one.
    r = ScoreRules::CatchUpCombo(2, 0, 30);
    EXPECT_EQ(r.numCombos, 1);
    // 30 / 2.5 = 12: the levels lost are reported in full, though the combo had only one to lose.
    EXPECT_EQ(r.levelsLost, 12);

    // A short absence only moves the window.
    r = ScoreRules::CatchUpCombo(4, 4, 6);
    EXPECT_EQ(r.levelsLost, 0);
    EXPECT_EQ(r.numCombos, 4);
    // 4 - 6 = -2 is less than one 2.5-second step, so no level goes and the window stays negative,
    // in seconds.
    EXPECT_FLOAT_EQ(r.comboTime, -2);
}

}  // namespace
