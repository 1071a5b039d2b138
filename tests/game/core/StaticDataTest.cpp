/*
 * Checks the static state shared by the whole process: its values at start-up, the building of the
 * blocked-word set and the game types with their names. That state outlives a test, so the fixture
 * resets it after each one. A test can therefore count on start-up values.
 */
#include "game/core/Modes.h"
#include "game/core/StaticData.h"

#include "game/core/ModalLayer.h"

#include <gtest/gtest.h>

namespace {

class StaticDataTest : public ::testing::Test {
protected:
    void TearDown() override { StaticData::ResetSession(); }
};

TEST_F(StaticDataTest, StartsAsAFreshProcess) {
    // There is no word hash at all, which is not the same as an empty one.
    EXPECT_FALSE(StaticData::WORD_HASH.has_value());
    EXPECT_TRUE(StaticData::START_WORDS().empty());
    EXPECT_TRUE(StaticData::START_WORDS_COMBOS().empty());
    EXPECT_TRUE(StaticData::BLOCKED_WORDS().empty());
    EXPECT_FALSE(StaticData::BLOCKED_WORDS_ESTABLISHED());
    EXPECT_EQ(StaticData::GAMETYPE_SELECTED, StaticData::GAMETYPE::Normal);
    EXPECT_FALSE(StaticData::IS_PAUSED || StaticData::IS_HASH_SETUP || StaticData::IS_LISTS_DONE);
    EXPECT_FALSE(IsModalUp());
}

TEST_F(StaticDataTest, BlockedWordsHoldTheEntriesUnchanged) {
    // Five entries give four: the exact repeat of "rude" merges, while a different case, a leading
    // space and an empty entry each stay.
    StaticData::CreateBlockedWordsDict({"rude", " rude", "Rude", "rude", ""});
    EXPECT_EQ(StaticData::BLOCKED_WORDS(), (WordSet{"rude", " rude", "Rude", ""}));
    EXPECT_TRUE(StaticData::BLOCKED_WORDS_ESTABLISHED());

    // A second call replaces the set rather than adding to it.
    StaticData::CreateBlockedWordsDict({"other"});
    EXPECT_EQ(StaticData::BLOCKED_WORDS(), (WordSet{"other"}));
}

TEST_F(StaticDataTest, EmptyBlockedListStillEstablishesTheSet) {
    StaticData::CreateBlockedWordsDict({});
    // The flag, not the size of the set, tells that the list has been set up.
    EXPECT_TRUE(StaticData::BLOCKED_WORDS().empty());
    EXPECT_TRUE(StaticData::BLOCKED_WORDS_ESTABLISHED());
}

TEST_F(StaticDataTest, GameTypesAreRoundLengthsAndParseByMemberName) {
    using G = StaticData::GAMETYPE;
    EXPECT_EQ(static_cast<int>(G::Normal), 75);
    EXPECT_EQ(static_cast<int>(G::Combos), 45);
    EXPECT_EQ(static_cast<int>(G::RapidFire), 18);
    EXPECT_EQ(static_cast<int>(G::DailyWord), 90);
    EXPECT_EQ(static_cast<int>(G::Practice), 0) << "no clock";
    EXPECT_EQ(StaticData::GameTypeFromName(FindMode(G::Practice)->name), G::Practice);
    EXPECT_EQ(StaticData::GameTypeFromName("DailyWord"), G::DailyWord);
    EXPECT_EQ(StaticData::GameTypeFromName("RapidFire"), G::RapidFire);
    // The name must match in case, and a number is no name, though 90 is DailyWord's value.
    EXPECT_EQ(StaticData::GameTypeFromName("dailyword"), std::nullopt);
    EXPECT_EQ(StaticData::GameTypeFromName("90"), std::nullopt);
}

}  // namespace
