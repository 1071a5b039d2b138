/*
 * Checks how finished rounds turn into per-mode records and a day streak, and how both survive
 * storage. Rounds go in through RecordRound with a date chosen by the test, and the results are
 * read back from the profile. The later tests plant damaged text under the stored keys and run the
 * encoding both ways.
 */
#include "game/progression/Records.h"

#include <gtest/gtest.h>

#include "tests/game/core/ProfileFixture.h"

namespace {

wg::DateTime Day(int year, int month, int day) {
    wg::DateTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    return time;
}

class RecordsTest : public ProfileTest {};

TEST_F(RecordsTest, RoundsBuildTheirModesRecordAndTheRecentScoresKeepTheLastThirty) {
    Records::RecordRound("Normal", 120, {{"garden", 40}, {"danger", 45}, {"grand", 30}},
                         Day(2026, 12, 24));
    Records::RecordRound("Normal", 80, {{"gardens", 44}}, Day(2026, 12, 24));
    Records::RecordRound("RapidFire", 10, {}, Day(2026, 12, 24));

    ModeRecord normal = Records::ForMode("Normal");
    EXPECT_EQ(normal.games, 2);
    EXPECT_EQ(normal.bestScore, 120);
    // The best word goes by score and the longest by length: "danger" with 45 beats "gardens" with
    // 44, which is a letter longer.
    EXPECT_EQ(normal.bestWord, "danger");
    EXPECT_EQ(normal.bestWordScore, 45);
    EXPECT_EQ(normal.longestWord, "gardens");
    EXPECT_EQ(normal.totalWords, 4);
    EXPECT_DOUBLE_EQ(normal.AverageWords(), 2.0);
    EXPECT_EQ(normal.recentScores, (std::vector<int32_t>{120, 80}));
    EXPECT_EQ(Records::ForMode("RapidFire").games, 1);
    // A mode never played reads as a default record, not as an error.
    EXPECT_EQ(Records::ForMode("Combos"), ModeRecord{});

    // Scores 0 to 39 go in and the last thirty stay, so the oldest one left is 10.
    for (int i = 0; i < 40; ++i)
        Records::RecordRound("Combos", i, {}, Day(2026, 12, 24));
    ModeRecord combos = Records::ForMode("Combos");
    ASSERT_EQ(combos.recentScores.size(), ModeRecord::RECENT_SCORES);
    EXPECT_EQ(combos.recentScores.front(), 10);
    EXPECT_EQ(combos.recentScores.back(), 39);
    // The records travel with the profile, to the cloud too.
    bool queuedRecord = false;
    // Each mode is stored under "Records" plus its name, and that key must be among the queued
    // writes.
    for (const auto& entry : queued)
        queuedRecord |= entry.first == "RecordsCombos";
    EXPECT_TRUE(queuedRecord);
}

TEST_F(RecordsTest, TheDayStreakCountsConsecutiveDaysAndStartsAgainAfterAGap) {
    struct Step {
        wg::DateTime day;
        int32_t current, best;
    } steps[] = {
        {Day(2026, 12, 30), 1, 1}, {Day(2026, 12, 30), 1, 1},  // a second round the same day
        {Day(2026, 12, 31), 2, 2}, {Day(2027, 1, 1), 3, 3},    // across a year's end
        {Day(2027, 1, 3), 1, 3},   {Day(2027, 1, 4), 2, 3},    // a day missed
    };
    // Every step builds on the streak left by the one before, so their order matters. After the
    // gap the current streak falls back to 1 while the best stays at 3.
    for (const Step& step : steps) {
        Records::RecordRound("Normal", 1, {}, step.day);
        DayStreak streak = Records::Streak();
        EXPECT_EQ(streak.current, step.current) << streak.lastDay;
        EXPECT_EQ(streak.best, step.best) << streak.lastDay;
    }
}

TEST_F(RecordsTest, ARecordThatDoesNotReadBackStartsAgainWithOneLogLine) {
    const char* damaged[] = {"", "games=x", "games=1;best=2", "garbage",
                             "games=1;best=2;bestWord=DROP TABLE;bestWordScore=1;longest=a;"
                             "words=1;recent="};
    for (const char* text : damaged) {
        Prefs::SetEncryptedString("RecordsNormal", text);
        log.Clear();
        EXPECT_EQ(Records::ForMode("Normal"), ModeRecord{}) << text;
        EXPECT_EQ(log.Count(wg::LogLevel::Warning, "RecordsNormal"), 1u) << text;
        // The first read replaced the damaged text with an empty record, so this second read finds
        // it intact and adds no warning.
        EXPECT_EQ(Records::ForMode("Normal"), ModeRecord{});
        EXPECT_EQ(log.Count(wg::LogLevel::Warning, "RecordsNormal"), 1u) << "reset once";
    }
    // A value of another type where a text belongs.
    Prefs::SetEncryptedInt(Records::STREAK_KEY, 7);
    log.Clear();
    EXPECT_EQ(Records::Streak(), DayStreak{});
    EXPECT_EQ(log.Count(wg::LogLevel::Warning), 1u);
}

TEST_F(RecordsTest, EncodedRecordsReadBackExactlyAndCarryNoQuotationMarks) {
    // Includes a number too large for 32 bits, which has to come back unchanged.
    ModeRecord record{4, 300, "zebra", 60, "strategy", 31, {1, 2, 300}, {0, 1798000000000, 7}};
    std::string text = Records::Encode(record);
    EXPECT_EQ(text.find('"'), std::string::npos);
    ModeRecord read;
    ASSERT_TRUE(Records::Decode(text, read));
    EXPECT_EQ(read, record);
    DayStreak streak{3, 9, "2026-02-28"}, readStreak;
    ASSERT_TRUE(Records::Decode(Records::Encode(streak), readStreak));
    EXPECT_EQ(readStreak, streak);
}

}  // namespace
