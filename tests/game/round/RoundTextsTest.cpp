/*
 * Pins the exact strings the round's labels show, from grouped numbers to end-of-round lines, so a
 * change of wording or markup fails here.
 */
#include "game/round/RoundTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundTextsTest, GroupedWholeRoundsHalfAwayAndGroupsThousands) {
    EXPECT_EQ(RoundTexts::GroupedWhole(9.6), "10");
    EXPECT_EQ(RoundTexts::GroupedWhole(9.4), "9");
    // An exact half tells the rounding rule: 2.5 gives 3, where rounding halves to even would give
    // 2.
    EXPECT_EQ(RoundTexts::GroupedWhole(2.5), "3");
    EXPECT_EQ(RoundTexts::GroupedWhole(0), "0");
    EXPECT_EQ(RoundTexts::GroupedWhole(999), "999");
    EXPECT_EQ(RoundTexts::GroupedWhole(12345), "12,345");
    EXPECT_EQ(RoundTexts::GroupedWhole(1234567), "1,234,567");
    // The minus sign takes no part in the grouping: four digits still get one comma.
    EXPECT_EQ(RoundTexts::GroupedWhole(-1234), "-1,234");
}

TEST(RoundTextsTest, LabelsCarryTheirMarkup) {
    EXPECT_EQ(RoundTexts::PointsText(12), "+12<size=70%> pts.");
    EXPECT_EQ(RoundTexts::ExtraTimeText(3), "+3<size=70%> sec");
    EXPECT_EQ(RoundTexts::ComboText(4), "x4");
    EXPECT_EQ(RoundTexts::EndStartWord("garden"),
              "<size=70%>Word:</size> <color=#ffcc62><uppercase>garden");
    EXPECT_EQ(RoundTexts::EndWordCount(25),
              "<size=60%><color=white>You found</size></color> 25 <size=60%><color=white>words!");
    // A count of one takes the singular "word!", while 25 takes "words!".
    EXPECT_EQ(RoundTexts::EndWordCount(1),
              "<size=60%><color=white>You found</size></color> 1 <size=60%><color=white>word!");
    EXPECT_EQ(RoundTexts::EndTitle(0), "YOU THERE?");
    EXPECT_EQ(RoundTexts::EndTitle(5), "GOOD JOB!");
    EXPECT_EQ(RoundTexts::CoinsEarnedText(0), "+0");
}

}  // namespace
