/*
 * Checks the three-way merge of a profile: base is the state both sides last shared, and local and
 * cloud are what each has made of it since. The helpers build small SaveMaps, the tests pass them
 * to ProfileMerge::Merge in the order base, local, cloud, and the merged map is compared with the
 * expected one. Mode records and the day streak are stored as text, so they pass through
 * Records::Encode on the way in and Records::Decode on the way out. The last test exercises Decode
 * by itself. The tests share no state and can run in any order.
 */
#include "game/persistence/ProfileMerge.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/progression/Records.h"

namespace {

using Value = std::optional<SaveValue>;

// An empty value gives an empty map, which is how a case says that this side does not have the key
// at all.
SaveMap One(const std::string& key, const Value& value) {
    SaveMap map;
    if (value) map.Set(key, *value);
    return map;
}

// Puts the same key on all three sides and looks it up in the result. nullopt means that the merge
// left the key out, which is the expected outcome for the server's bookkeeping keys.
Value MergedValue(const std::string& key, const Value& base, const Value& local,
                  const Value& cloud) {
    const SaveMap merged = ProfileMerge::Merge(One(key, base), One(key, local), One(key, cloud));
    const SaveValue* value = merged.Find(key);
    return value ? Value(*value) : std::nullopt;
}

// Turns a missing value into a readable word, so that a failing case prints both outcomes as text.
std::string Text(const Value& value) {
    return value ? SaveValueToText(*value) : "(none)";
}

TEST(ProfileMergeTest, EachKeyKeepsBothSidesChangesByItsRule) {
    using I = std::int32_t;
    // The four values stand in the order base, local, cloud, merged. XP 100, 130, 160 gives 100 +
    // 30 + 60 = 190. Coins 100, 0, 20 would give 100 - 100 - 80 = -80, which is held at 0.
    struct Case {
        const char* what;
        std::string key;
        Value base, local, cloud, merged;
    } cases[] = {
        // Counters add both sides' changes; a side that did not change adds nothing.
        {"experience from both devices", "XP", I(100), I(130), I(160), I(190)},
        {"experience from one device", "XP", I(100), I(100), I(160), I(160)},
        {"a device that never synced counts from its start-up values", "XP", I(0), I(336), I(318),
         I(654)},
        // Coins: both earnings and both spendings, never below zero.
        {"coins earned on one, spent on the other", "Coins", I(300), I(350), I(100), I(150)},
        {"both spent more than there was", "Coins", I(100), I(0), I(20), I(0)},
        {"a missing balance counts as none", "Coins", std::nullopt, I(40), std::nullopt, I(40)},
        // Ownership: the union.
        {"clothing won on the local side", "Equipment312", std::nullopt, I(1), std::nullopt, I(1)},
        {"clothing won in the cloud", "Equipment05", std::nullopt, std::nullopt, I(1), I(1)},
        // Choices: the side that changed it, the local one when both did.
        {"skin changed in the cloud", "CurrentSkin", "Bunny_F", "Bunny_F", "Duck_M", "Duck_M"},
        {"skin changed locally", "CurrentSkin", "Bunny_F", "Lion_F", "Bunny_F", "Lion_F"},
        {"skin changed on both", "CurrentSkin", "Bunny_F", "Lion_F", "Duck_M", "Lion_F"},
        {"colour changed in the cloud", "CurrentSkinColorIndex", I(0), I(0), I(3), I(3)},
        {"clothing worn changed on both", "EquipmentSlot2", I(-1), I(4), I(7), I(4)},
        {"relaxed timing turned on in the cloud", "RelaxedTiming", I(0), I(0), I(1), I(1)},
        {"spoken mode set on both, first time", "SpokenMode", std::nullopt, I(0), I(1), I(0)},
        // Keys no rule names: the cloud's unless only the local side changed it.
        {"unnamed, changed in the cloud", "SomeFutureKey", I(1), I(2), I(3), I(3)},
        {"unnamed, changed only locally", "SomeFutureKey", I(1), I(2), I(1), I(2)},
        {"unnamed, only local has it", "SomeFutureKey", std::nullopt, "x", std::nullopt, "x"},
        {"not a mode's record", "RecordsOfSomethingElse", "a", "b", "c", "c"},
        // The server's bookkeeping is never the player's change.
        {"sync time", "timestamp", I(5), I(9), I(7), std::nullopt},
        {"profile identifier", "playerDataId", "ap_", "ap_", "ap_", std::nullopt},
        {"refresh flag", "ForceRefresh", I(0), I(1), I(0), std::nullopt},
    };
    // The whole table runs even if a case fails, and c.what in the message tells which one it was.
    for (const Case& c : cases) {
        EXPECT_EQ(Text(MergedValue(c.key, c.base, c.local, c.cloud)), Text(c.merged)) << c.what;
    }
}

// Writes the stored form of a skin list: one key per slot, numbered from 0, plus a count that has
// to equal the number of slots.
SaveMap Skins(std::vector<std::string> skins) {
    SaveMap map;
    for (std::size_t n = 0; n < skins.size(); ++n)
        map.Set("UnlockedSkinSlot" + std::to_string(n), skins[n]);
    map.Set("UnlockedSkinsCount", static_cast<std::int32_t>(skins.size()));
    return map;
}

// The cloud's list keeps its slots and the skins that local alone has are appended. Duck_M is on
// both sides and appears once, while Lion_F moves from local slot 2 to slot 4, giving a count of
// 5.
TEST(ProfileMergeTest, SkinsAreTheUnionWithSlotsAndCountDerivedFromIt) {
    const SaveMap base = Skins({"Bunny_F", "Bunny_M"});
    // Both devices bought a skin into the same slot 2, and one also the other's.
    const SaveMap local = Skins({"Bunny_F", "Bunny_M", "Lion_F", "Duck_M"});
    const SaveMap cloud = Skins({"Bunny_F", "Bunny_M", "Duck_M", "Tiger_M"});
    EXPECT_EQ(ProfileMerge::Merge(base, local, cloud),
              Skins({"Bunny_F", "Bunny_M", "Duck_M", "Tiger_M", "Lion_F"}));
    // A side that lost nothing and gained nothing changes nothing.
    EXPECT_EQ(ProfileMerge::Merge(base, base, cloud), cloud);
}

// The recent rounds come as pairs of time and score and are split into two parallel lists, where
// the same index means the same round.
ModeRecord Mode(int games, int best, std::string bestWord, int bestWordScore, std::string longest,
                int words, std::vector<std::pair<std::int64_t, int>> recent) {
    ModeRecord record;
    record.games = games;
    record.bestScore = best;
    record.bestWord = std::move(bestWord);
    record.bestWordScore = bestWordScore;
    record.longestWord = std::move(longest);
    record.totalWords = words;
    for (auto [at, score] : recent) {
        record.recentTimes.push_back(at);
        record.recentScores.push_back(score);
    }
    return record;
}

// Games and words add up like counters: 2 + 2 + 1 = 5 and 6 + 5 + 3 = 14. The best word comes with
// its score, so danger at 45 beats grand at 30, and the longer gardeners replaces garden. Rounds
// that both sides hold, at times 10 and 20, appear once.
TEST(ProfileMergeTest, ARecordMergesFieldByFieldAndTheRecentScoresInTimeOrder) {
    const ModeRecord base = Mode(2, 90, "garden", 40, "garden", 6, {{10, 90}, {20, 50}});
    const ModeRecord local =
        Mode(4, 120, "danger", 45, "garden", 11, {{10, 90}, {20, 50}, {30, 120}, {50, 70}});
    const ModeRecord cloud =
        Mode(3, 100, "grand", 30, "gardeners", 9, {{10, 90}, {20, 50}, {40, 100}});
    SaveMap sides[3];
    for (int i = 0; i < 3; ++i)
        sides[i].Set("RecordsNormal", Records::Encode(i == 0 ? base : i == 1 ? local : cloud));

    const SaveMap merged = ProfileMerge::Merge(sides[0], sides[1], sides[2]);
    ModeRecord result;
    ASSERT_TRUE(Records::Decode(std::get<std::string>(*merged.Find("RecordsNormal")), result));
    EXPECT_EQ(result, Mode(5, 120, "danger", 45, "gardeners", 14,
                           {{10, 90}, {20, 50}, {30, 120}, {40, 100}, {50, 70}}));

    // Full lists keep the newest thirty of both sides' scores.
    ModeRecord full = Mode(30, 9, "", 0, "", 0, {});
    // Time and score are the same number here, so a score in the result shows which round it came
    // from.
    for (int i = 0; i < 30; ++i) {
        full.recentTimes.push_back(i);
        full.recentScores.push_back(i);
    }
    ModeRecord localFull = full, cloudFull = full;
    // A time and its score are removed and added together, since the two lists must stay equally
    // long.
    localFull.recentTimes.erase(localFull.recentTimes.begin());
    localFull.recentScores.erase(localFull.recentScores.begin());
    localFull.recentTimes.push_back(100);
    localFull.recentScores.push_back(7);
    cloudFull.recentTimes.erase(cloudFull.recentTimes.begin());
    cloudFull.recentScores.erase(cloudFull.recentScores.begin());
    cloudFull.recentTimes.push_back(90);
    cloudFull.recentScores.push_back(8);
    SaveMap b, l, c;
    b.Set("RecordsCombos", Records::Encode(full));
    l.Set("RecordsCombos", Records::Encode(localFull));
    c.Set("RecordsCombos", Records::Encode(cloudFull));
    ASSERT_TRUE(Records::Decode(
        std::get<std::string>(*ProfileMerge::Merge(b, l, c).Find("RecordsCombos")), result));
    // Both sides hold times 1 to 29 and add one of their own, 90 or 100, which makes 31 rounds.
    // Time 1 drops out as the oldest, so the list starts with score 2 and ends with 8 (time 90)
    // and 7 (time 100).
    ASSERT_EQ(result.recentScores.size(), ModeRecord::RECENT_SCORES);
    EXPECT_EQ(result.recentScores.front(), 2);
    EXPECT_EQ(result.recentScores[28], 8);
    EXPECT_EQ(result.recentScores[29], 7);
}

// A streak is not a counter: from base 2, sides at 3 and 4 would add up to 5 although they cover
// the same days. When both sides last played on the same day, the longer streak of 7 wins over 1.
TEST(ProfileMergeTest, TheDayStreakTakesTheGreater) {
    auto streak = [](int current, int best, std::string last) {
        SaveMap map;
        map.Set("DaysPlayed", Records::Encode(DayStreak{current, best, std::move(last)}));
        return map;
    };
    auto merged = [](const SaveMap& b, const SaveMap& l, const SaveMap& c) {
        DayStreak result;
        Records::Decode(std::get<std::string>(*ProfileMerge::Merge(b, l, c).Find("DaysPlayed")),
                        result);
        return result;
    };
    const SaveMap base = streak(2, 5, "2026-12-28");
    EXPECT_EQ(merged(base, streak(3, 5, "2026-12-29"), streak(4, 5, "2026-12-30")),
              (DayStreak{4, 5, "2026-12-30"}));
    EXPECT_EQ(merged(base, streak(7, 7, "2026-12-30"), streak(1, 5, "2026-12-30")),
              (DayStreak{7, 7, "2026-12-30"}));
}

TEST(ProfileMergeTest, OldRecordTextsWithoutTimesStillReadAndMerge) {
    ModeRecord old;
    ASSERT_TRUE(Records::Decode(
        "games=2;best=9;bestWord=ant;bestWordScore=3;longest=ants;words=4;recent=9,5", old));
    // A text without recentAt gets a time of 0 for each score, which keeps both lists the same
    // length.
    EXPECT_EQ(old.recentScores, (std::vector<std::int32_t>{9, 5}));
    EXPECT_EQ(old.recentTimes, (std::vector<std::int64_t>{0, 0}));
    // Here recentAt is present but has one time for two scores. Decode refuses such a text, since
    // the scores could not be matched to their times.
    ModeRecord mismatched;
    EXPECT_FALSE(Records::Decode(
        "games=2;best=9;bestWord=ant;bestWordScore=3;longest=ants;words=4;recent=9,5;recentAt=1",
        mismatched));
}

}  // namespace
