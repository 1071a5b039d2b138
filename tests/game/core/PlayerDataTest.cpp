/*
 * Checks how a profile is chosen, opened and changed. Profile values are stored under keys that
 * start with PlayerData::ID, so changing the identifier switches the profile, while the volumes
 * belong to the device and ignore it. The tests prepare stored values, call PlayerData, then read
 * the outcome from the store or the fixture's recorders. The level is worked out from stored
 * experience, so after a direct write it follows only once CalculateXPLevel, AddXP or
 * StartPlayingGame has run.
 */
#include <limits>

#include "game/core/DeviceSettings.h"
#include "tests/game/core/ProfileFixture.h"

namespace {

using PlayerDataTest = ProfileTest;

std::vector<std::string> QueuedKeys(const std::vector<std::pair<std::string, SaveValue>>& queued) {
    std::vector<std::string> keys;
    for (const auto& entry : queued) {
        keys.push_back(entry.first);
    }
    return keys;
}

TEST_F(PlayerDataTest, FirstLaunchWritesTheStartingProfileOnce) {
    PlayerData::SetupInitialDataValues();
    EXPECT_EQ(PlayerData::ID, "ap_");
    EXPECT_EQ(Prefs::GetInt("ap_HasData"), 1);
    EXPECT_EQ(PlayerData::GetVolume(true), 1.0f);
    EXPECT_EQ(PlayerData::GetVolume(false), 1.0f);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Bunny_F");
    EXPECT_EQ(PlayerData::GetCurrentSkinColorIndex(), 0);
    EXPECT_EQ(Prefs::GetEncryptedInt("UnlockedSkinsCount"), 2);
    EXPECT_EQ(Prefs::GetEncryptedString("UnlockedSkinSlot0"), "Bunny_F");
    EXPECT_EQ(Prefs::GetEncryptedString("UnlockedSkinSlot1"), "Bunny_M");
    EXPECT_EQ(PlayerData::GetCoinTotal(), 0);
    EXPECT_EQ(PlayerData::GetXPTotal(), 0);
    EXPECT_EQ(PlayerData::GetEquipment(), std::vector<int>(6, -1));
    EXPECT_TRUE(Prefs::UnsavedData);
    // Start-up values are not progress: nothing goes to the cloud until the player changes it.
    EXPECT_EQ(QueuedKeys(queued), std::vector<std::string>{});

    PlayerData::SetVolume(true, 0.4f);
    PlayerData::AddCoins(30);
    EXPECT_EQ(QueuedKeys(queued), std::vector<std::string>{"Coins"});
    // The queue and the flag are cleared so that anything the second setup writes would show. With
    // ap_HasData already at 1 it writes nothing, and the 30 coins and the volume stay.
    queued.clear();
    Prefs::UnsavedData = false;
    PlayerData::SetupInitialDataValues();
    EXPECT_TRUE(queued.empty());
    EXPECT_FALSE(Prefs::UnsavedData);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 30);
    EXPECT_EQ(PlayerData::GetVolume(true), 0.4f);

    // Another account's profile opened for the first time: its start-up values are its own,
    // the device's volumes stay as the player set them.
    Prefs::SetUnprefixedEncryptedString("playerDataId", "ap_other_");
    PlayerData::SetupInitialDataValues();
    EXPECT_EQ(Prefs::GetInt("ap_other_HasData"), 1);
    EXPECT_EQ(PlayerData::GetCoinTotal(), 0);
    EXPECT_EQ(PlayerData::GetVolume(true), 0.4f);
    EXPECT_EQ(PlayerData::GetVolume(false), 1.0f);
}

TEST_F(PlayerDataTest, StoredIdentifierChoosesTheProfile) {
    // LastLoggedID is used while playerDataId is absent; once both are there, playerDataId wins.
    Prefs::SetUnprefixedEncryptedString("LastLoggedID", "old_");
    PlayerData::SetupInitialDataValues();
    EXPECT_EQ(PlayerData::ID, "old_");
    EXPECT_EQ(Prefs::GetInt("old_HasData"), 1);

    Prefs::SetUnprefixedEncryptedString("playerDataId", "cloud42_");
    PlayerData::SetupInitialDataValues();
    EXPECT_EQ(PlayerData::ID, "cloud42_");
    EXPECT_EQ(Prefs::GetInt("cloud42_HasData"), 1);
    EXPECT_FALSE(Prefs::HasKey("ap_HasData"));
}

// One point on the level curve. The percent is the share of the way to the next level as a
// fraction below 1, except at the top level, where it starts at 1 and goes past it.
struct LevelCase {
    std::int32_t xp;
    int level;
    float percent;
};

class LevelCurveTest : public ProfileTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelCurveTest, LevelAndProgressFromExperience) {
    const LevelCase& c = GetParam();
    SetXP(c.xp);
    EXPECT_EQ(PlayerData::CalculateXPLevel(), c.level);
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, c.level);
    EXPECT_FLOAT_EQ(PlayerData::PLAYER_LEVEL_PERCENT, c.percent);
    EXPECT_EQ(xpInfoUpdates, 1);
}

// Level n starts at 25 * n * n, so 224 lies 124 into the 125 between 100 and 225, and 225 itself
// is level 3. Level 1 counts from zero, not from 25: 99 gives 0.99. Level 99 reports 0 at both
// ends of its span. Above it the usual rule returns: 201 past 250000, over the 5025 that level 100
// spans, is 0.04. Level 499 is the last, and its fraction is the total divided by its own start,
// 6225025, so twice that gives 2.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, LevelCurveTest,
    ::testing::Values(LevelCase{0, 1, 0.0f}, LevelCase{99, 1, 0.99f}, LevelCase{100, 2, 0.0f},
                      LevelCase{224, 2, 124.0f / 125.0f}, LevelCase{225, 3, 0.0f},
                      LevelCase{2499, 9, 474.0f / 475.0f}, LevelCase{2500, 10, 0.0f},
                      LevelCase{25 * 98 * 98 + 1, 98, 1.0f / (25 * 99 * 99 - 25 * 98 * 98)},
                      LevelCase{25 * 99 * 99, 99, 0.0f}, LevelCase{25 * 100 * 100 - 1, 99, 0.0f},
                      LevelCase{25 * 100 * 100, 100, 0.0f},
                      LevelCase{25 * 100 * 100 + 201, 100, 0.04f},
                      LevelCase{25 * 499 * 499 - 1, 498,
                                (25.0f * 499 * 499 - 1 - 25.0f * 498 * 498) /
                                    (25.0f * 499 * 499 - 25.0f * 498 * 498)},
                      LevelCase{25 * 499 * 499, 499, 1.0f},
                      LevelCase{2 * 25 * 499 * 499, 499, 2.0f},
                      LevelCase{std::numeric_limits<std::int32_t>::max(), 499,
                                static_cast<float>(std::numeric_limits<std::int32_t>::max()) /
                                    (25.0f * 499 * 499)}));

TEST_F(PlayerDataTest, AddXPAnnouncesOnlyTheLevelReached) {
    // 90 is level 1 and 300 is level 3, so the gain passes the starts of two levels, 100 and 225;
    // level 2 is not announced.
    SetXP(90);
    PlayerData::CalculateXPLevel();
    EXPECT_TRUE(levelUps.empty());
    EXPECT_TRUE(PlayerData::AddXP(210));
    EXPECT_EQ(PlayerData::GetXPTotal(), 300);
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, 3);
    EXPECT_EQ(levelUps, std::vector<int>{3});
    EXPECT_FALSE(PlayerData::AddXP(10));
    EXPECT_EQ(levelUps, std::vector<int>{3});
    EXPECT_EQ(queued.back().first, "XP");
}

TEST_F(PlayerDataTest, LevelStopsAtTheCapDuringPlayAndMovesOnWhenReopened) {
    SetXP(25 * 99 * 99 - 5);
    PlayerData::CalculateXPLevel();
    levelUps.clear();
    EXPECT_TRUE(PlayerData::AddXP(5));
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, 99);
    EXPECT_EQ(PlayerData::PLAYER_LEVEL_PERCENT, 0.0f);

    // The total goes from 245025 to 251025, past the start of level 100 at 250000, yet the level
    // stays at 99. The experience is still stored in full.
    EXPECT_FALSE(PlayerData::AddXP(3000));
    EXPECT_FALSE(PlayerData::AddXP(3000));
    EXPECT_EQ(PlayerData::GetXPTotal(), 25 * 99 * 99 + 6000);
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, 99);
    EXPECT_EQ(levelUps, std::vector<int>{99});

    // Opening works the level out afresh from the stored 251025, which gives 100.
    PlayerData::StartPlayingGame(false);
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, 100);
    EXPECT_EQ(levelUps, std::vector<int>{99});  // reopening announces nothing
    // 351025 would be level 118 by the curve, but play holds the level at 100.
    EXPECT_FALSE(PlayerData::AddXP(100000));
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, 100);
}

TEST_F(PlayerDataTest, ExperienceSaturatesInsteadOfWrapping) {
    // Only 10 fit below the limit, so a gain of 100 stops at it. The low end is the same: 1 fits
    // and 50 is taken. The sum has to be limited before it is formed in 32 bits, as signed
    // overflow is undefined in C++.
    SetXP(std::numeric_limits<std::int32_t>::max() - 10);
    PlayerData::AddXP(100);
    EXPECT_EQ(PlayerData::GetXPTotal(), std::numeric_limits<std::int32_t>::max());
    Prefs::SetEncryptedInt("Coins", std::numeric_limits<std::int32_t>::min() + 1);
    EXPECT_EQ(PlayerData::DeductLocalCoins(50), std::numeric_limits<std::int32_t>::min());
}

TEST_F(PlayerDataTest, CoinsHaveNoFloor) {
    EXPECT_EQ(PlayerData::AddCoins(40), 40);
    EXPECT_EQ(PlayerData::DeductLocalCoins(100), -60);
    EXPECT_EQ(PlayerData::GetCoinTotal(), -60);
    EXPECT_EQ(PlayerData::AddCoins(0), -60);
}

TEST_F(PlayerDataTest, StartPlayingGameOpensTheProfileQuietly) {
    PlayerData::SetupInitialDataValues();
    // 10000 is 25 * 20 * 20, the start of level 20. Experience and coins are both written straight
    // to the store, so StartPlayingGame has to bring the level and the coin label up to date.
    SetXP(25 * 20 * 20);
    Prefs::SetEncryptedInt("Coins", 1234);
    PlayerData::StartPlayingGame(false);
    EXPECT_EQ(PlayerData::ID, "ap_");
    EXPECT_TRUE(PlayerData::IS_INITIALIZED);
    EXPECT_EQ(PlayerData::PLAYER_LEVEL, 20);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(lockedListRebuilds, 1);
    EXPECT_EQ(xpInfoUpdates, 1);
    EXPECT_EQ(coinLabel, "1234");
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS, (std::vector<std::string>{"Bunny_F", "Bunny_M"}));
}

TEST_F(PlayerDataTest, GuestProfileGetsStartingValuesUnderItsOwnIdentifier) {
    Prefs::SetUnprefixedEncryptedString("playerDataId", "cloud42_");
    PlayerData::SetupInitialDataValues();
    PlayerData::AddCoins(500);

    PlayerData::StartPlayingGame(true);
    EXPECT_EQ(PlayerData::ID, "player_");
    EXPECT_EQ(Prefs::GetInt("player_HasData"), 1);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Bunny_F");
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS, (std::vector<std::string>{"Bunny_F", "Bunny_M"}));
    EXPECT_EQ(PlayerData::GetEquipment(), std::vector<int>(6, -1));
    EXPECT_EQ(coinLabel, "0");

    // A guest profile that exists is opened as it is.
    PlayerData::AddCoins(7);
    PlayerData::UnlockSkin("Cat_F", 0);
    PlayerData::StartPlayingGame(true);
    EXPECT_EQ(coinLabel, "7");
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS.size(), 3u);
    // Setting ID alone redirects reads to the account's keys, where the 500 coins were not touched
    // by the guest's 7.
    PlayerData::ID = "cloud42_";
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
}

TEST_F(PlayerDataTest, UnlockSkinAppendsASlot) {
    PlayerData::SetupInitialDataValues();
    PlayerData::CreateUnlockedSkinList();
    PlayerData::UnlockSkin("Duck_M", 0);
    // Slots count from 0, so the third skin goes to slot 2 while the count becomes 3.
    EXPECT_EQ(Prefs::GetEncryptedString("UnlockedSkinSlot2"), "Duck_M");
    EXPECT_EQ(Prefs::GetEncryptedInt("UnlockedSkinsCount"), 3);
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS,
              (std::vector<std::string>{"Bunny_F", "Bunny_M", "Duck_M"}));
    PlayerData::CreateUnlockedSkinList();
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS.size(), 3u);

    PlayerData::SetCurrentSkinName("Duck_M", 3);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Duck_M");
    EXPECT_EQ(PlayerData::GetCurrentSkinColorIndex(), 3);
}

TEST_F(PlayerDataTest, ClothingUnlocksBelongToTheProfile) {
    EXPECT_FALSE(PlayerData::IsEquipmentUnlocked(3, 12));
    PlayerData::UnlockEquipment(3, 12, 250);
    EXPECT_TRUE(PlayerData::IsEquipmentUnlocked(3, 12));
    EXPECT_TRUE(PlayerData::IsEquipmentUnlocked(Equipment::Hat, 12));
    // The key is the type followed straight by the item: 3 and 12 make Equipment312, 1 and 10 make
    // Equipment110.
    EXPECT_TRUE(Prefs::HasEncryptedKey("Equipment312"));
    PlayerData::UnlockEquipment(1, 10, 0);
    EXPECT_TRUE(Prefs::HasEncryptedKey("Equipment110"));
    EXPECT_EQ(queued.back().first, "Equipment110");

    Prefs::SetEncryptedInt("Equipment45", 0);
    EXPECT_FALSE(PlayerData::IsEquipmentUnlocked(4, 5));  // present but not 1

    PlayerData::ID = "player_";
    EXPECT_FALSE(PlayerData::IsEquipmentUnlocked(3, 12));
}

TEST_F(PlayerDataTest, WornClothingRoundTrips) {
    // A fresh profile's slots hold -1, and 0 is a different value, so both must come back as
    // written.
    const std::vector<int> outfit = {2, -1, 0, 7, -1, 11};
    PlayerData::SetEquipment(outfit);
    EXPECT_EQ(PlayerData::GetEquipment(), outfit);
    EXPECT_EQ(Prefs::GetEncryptedInt("EquipmentSlot5"), 11);
}

TEST_F(PlayerDataTest, AllEquipmentUnlockedNeedsSixBuiltEmptyLists) {
    // Each list is optional, and one that was never built does not count as empty; otherwise
    // everything would look unlocked before the lists are made.
    EXPECT_FALSE(PlayerData::IsAllEquipmentUnlocked());  // nothing built yet
    for (auto& list : PlayerData::LOCKED_EQ_LISTS) {
        list.emplace();
    }
    EXPECT_TRUE(PlayerData::IsAllEquipmentUnlocked());
    PlayerData::LOCKED_EQ_LISTS[4]->push_back(3);
    EXPECT_FALSE(PlayerData::IsAllEquipmentUnlocked());
}

TEST_F(PlayerDataTest, VolumesAreDeviceSettingsOutsideTheProfile) {
    PlayerData::SetVolume(false, 0.25f);
    EXPECT_EQ(PlayerData::GetVolume(false), 0.25f);
    EXPECT_FALSE(Prefs::HasKey("SoundVolume"));
    EXPECT_FALSE(Prefs::UnsavedData);
    EXPECT_TRUE(queued.empty());
    PlayerData::ID = "player_";
    EXPECT_EQ(PlayerData::GetVolume(false), 0.25f);
    EXPECT_TRUE(DeviceSettings::Save());
    // A second store opened on the file sees what was written to disk, not what the running
    // settings hold in memory.
    EXPECT_EQ(wg::PlainPrefs(wg::PlainPrefs::Settings().File()).GetFloat("SoundVolume"), 0.25f);
}

// An earlier version kept the volumes in the device's store: they move to the settings once,
// and leave the old store only when the settings file holds them.
TEST_F(PlayerDataTest, VolumesLeftInTheDeviceStoreMoveToTheSettings) {
    Prefs::SetFloat("MusicVolume", 0.4f);
    Prefs::SetFloat("SoundVolume", 0.6f);
    // Reading the music volume alone moves both, so the sound volume leaves the old store without
    // being asked for.
    EXPECT_EQ(PlayerData::GetVolume(true), 0.4f);
    EXPECT_FALSE(Prefs::HasKey("MusicVolume"));
    EXPECT_FALSE(Prefs::HasKey("SoundVolume"));
    wg::PlainPrefs written(wg::PlainPrefs::Settings().File());
    EXPECT_EQ(written.GetFloat("MusicVolume"), 0.4f);
    EXPECT_EQ(written.GetFloat("SoundVolume"), 0.6f);
}

TEST_F(PlayerDataTest, DeleteAllDataWarnsAndKeepsMemory) {
    PlayerData::SetupInitialDataValues();
    PlayerData::CreateUnlockedSkinList();
    PlayerData::DeleteAllData();
    EXPECT_TRUE(log.Contains(wg::LogLevel::Warning, "All Local Data Has Been Deleted."));
    // The list in memory outlives the deletion, while values read from the store, such as the skin
    // name, come back empty.
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS.size(), 2u);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "");
    EXPECT_FALSE(Prefs::HasKey("ap_HasData"));
}

}  // namespace
