/*
 * Checks how encrypted and plain settings share one store on the device: encrypted keys take the
 * open profile's prefix, mark the data unsaved and, unless told otherwise, enter the cloud queue,
 * while plain and unprefixed writes do neither. The fixture's queue and upload counter record what
 * would leave the device. Tests of saving write, save, drop the default store with ResetDefault
 * and read again, so that the second read can only come from the file.
 */
#include <unistd.h>

#include "tests/game/core/ProfileFixture.h"

namespace {

using PrefsTest = ProfileTest;

TEST_F(PrefsTest, NeverWrittenEntriesReadAsMissing) {
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 0);
    EXPECT_EQ(Prefs::GetEncryptedFloat("Coins"), 0.0f);
    EXPECT_EQ(Prefs::GetEncryptedString("CurrentSkin"), "");
    EXPECT_FALSE(Prefs::HasEncryptedKey("Coins"));
    EXPECT_EQ(Prefs::GetInt("ap_HasData"), 0);
    EXPECT_EQ(Prefs::GetString("AppleUserId"), "");
    EXPECT_FALSE(Prefs::HasKey("MusicVolume"));
}

TEST_F(PrefsTest, EncryptedKeysFollowTheOpenProfile) {
    Prefs::SetEncryptedInt("Coins", 40);
    // With "ap_" as the open profile, "Coins" is stored as "ap_Coins", yet the queue receives the
    // key without its prefix.
    EXPECT_TRUE(Prefs::HasUnprefixedEncryptedKey("ap_Coins"));
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 40);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].first, "Coins");
    EXPECT_EQ(queued[0].second, SaveValue(std::int32_t{40}));

    // The prefix is looked up at each call, so changing the identifier switches profiles at once
    // and leaves the first one's 40 coins untouched.
    PlayerData::ID = "player_";
    EXPECT_EQ(Prefs::ID(), "player_");
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 0);
    EXPECT_FALSE(Prefs::HasEncryptedKey("Coins"));
    Prefs::SetEncryptedInt("Coins", 5);
    PlayerData::ID = "ap_";
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 40);
}

TEST_F(PrefsTest, EncryptedWritesQueueTheirOwnTypeUnlessToldNot) {
    Prefs::SetEncryptedString("CurrentSkin", "Duck_M");
    Prefs::SetEncryptedInt("XP", 1200);
    Prefs::SetEncryptedFloat("Ratio", 0.75f);
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].second, SaveValue(std::string("Duck_M")));
    EXPECT_EQ(queued[1].second, SaveValue(std::int32_t{1200}));
    EXPECT_EQ(queued[2].second, SaveValue(0.75f));

    // The three writes above have already raised the flag, so it is cleared here to show that an
    // unqueued write raises it too.
    Prefs::UnsavedData = false;
    Prefs::SetEncryptedFloat("Ratio", 0.5f, false);
    EXPECT_TRUE(Prefs::UnsavedData);
    EXPECT_EQ(queued.size(), 3u);
    EXPECT_EQ(Prefs::GetEncryptedFloat("Ratio"), 0.5f);
}

TEST_F(PrefsTest, SaveRunsOnlyWhenEncryptedDataChanged) {
    Prefs::SetFloat("MusicVolume", 0.3f);
    Prefs::SetInt("ap_HasData", 1);
    // Neither plain write raises the flag, so the Save below starts no upload and creates no file.
    // The volume stays in memory until the Coins write lets a later Save put the whole store on
    // disk.
    EXPECT_FALSE(Prefs::UnsavedData);
    Prefs::Save();
    EXPECT_EQ(uploads, 0);
    EXPECT_FALSE(std::filesystem::exists(wg::PlainPrefs::Default().File()));

    Prefs::SetEncryptedInt("Coins", 40);
    Prefs::Save();
    EXPECT_EQ(uploads, 1);
    EXPECT_FALSE(Prefs::UnsavedData);
    Prefs::Save();
    EXPECT_EQ(uploads, 1);

    // What was flushed is what a new process finds.
    wg::PlainPrefs::ResetDefault();
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 40);
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.3f);
}

TEST_F(PrefsTest, DeleteAllEmptiesEveryProfileAndSetting) {
    Prefs::SetEncryptedInt("Coins", 40);
    PlayerData::ID = "player_";
    Prefs::SetEncryptedInt("Coins", 9);
    Prefs::SetUnprefixedEncryptedString("playerDataId", "ap_");
    Prefs::SetFloat("SoundVolume", 0.2f);
    Prefs::Save();
    // The writes above have filled the queue, so only an unchanged size can show that deleting
    // queues nothing.
    const std::size_t queuedBefore = queued.size();

    Prefs::DeleteAll();
    // Deleting has to count as a change: otherwise the next Save would do nothing and the old file
    // would bring every entry back at the next start.
    EXPECT_TRUE(Prefs::UnsavedData);
    EXPECT_TRUE(wg::PlainPrefs::Default().Keys().empty());
    EXPECT_FALSE(Prefs::HasEncryptedKey("Coins"));
    PlayerData::ID = "ap_";
    EXPECT_FALSE(Prefs::HasEncryptedKey("Coins"));
    EXPECT_FALSE(Prefs::HasUnprefixedEncryptedKey("playerDataId"));
    EXPECT_EQ(queued.size(), queuedBefore);

    Prefs::Save();
    // One upload belongs to the Save before the deletion and one to the Save after it.
    EXPECT_EQ(uploads, 2);
    wg::PlainPrefs::ResetDefault();
    EXPECT_TRUE(wg::PlainPrefs::Default().Keys().empty());
}

TEST_F(PrefsTest, UnprefixedEntriesAreDeviceWideAndNotQueued) {
    Prefs::SetUnprefixedEncryptedString("playerDataId", "cloud_7");
    // Because the flag stays down, such a write does not reach the disk through Save on its own
    // account.
    EXPECT_FALSE(Prefs::UnsavedData);
    EXPECT_TRUE(queued.empty());
    PlayerData::ID = "player_";
    EXPECT_EQ(Prefs::GetUnprefixedEncryptedString("playerDataId"), "cloud_7");
    // The prefixed lookup asks for "player_playerDataId", which is a different entry.
    EXPECT_FALSE(Prefs::HasEncryptedKey("playerDataId"));
}

TEST_F(PrefsTest, TamperedProfileValueReadsAsMissing) {
    Prefs::SetEncryptedInt("Coins", 40);
    wg::PlainPrefs& plain = wg::PlainPrefs::Default();
    // Every entry is overwritten, so the one behind Coins is hit without its stored name being
    // known here.
    for (const std::string& name : plain.Keys()) {
        plain.SetString(name, "AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0e");
    }
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 0);
    // The second read shows that the warning is logged once for the entry and not at each read.
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 0);
    EXPECT_EQ(log.Count(wg::LogLevel::Warning), 1u);
}

// A folder where the save's temporary file must go: even a privileged user cannot save then.
std::filesystem::path BlockSaves(const std::filesystem::path& folder) {
    // The name has to equal the one the store builds for its temporary file, process number
    // included. A folder under another name would block nothing and the save would succeed.
    const auto blocker = folder / ("prefs.json.tmp" + std::to_string(::getpid()));
    std::filesystem::create_directories(blocker);
    return blocker;
}

TEST_F(PrefsTest, AFailedSaveKeepsTheDataUnsavedAndSaysWhy) {
    Prefs::SetEncryptedInt("Coins", 40);
    const auto blocker = BlockSaves(folder);
    Prefs::Save();
    EXPECT_TRUE(Prefs::UnsavedData) << "the next save tries again";
    EXPECT_NE(Prefs::SaveProblem().find("cannot create a file"), std::string::npos)
        << Prefs::SaveProblem();
    EXPECT_EQ(uploads, 1) << "the cloud upload still starts";

    std::filesystem::remove(blocker);
    Prefs::Save();
    EXPECT_FALSE(Prefs::UnsavedData);
    EXPECT_EQ(Prefs::SaveProblem(), "");
    wg::PlainPrefs::ResetDefault();
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 40);
}

TEST_F(PrefsTest, TheQuitSaveFlushesDeviceSettingsToo) {
    Prefs::SetFloat("MusicVolume", 0.25f);  // a plain write marks nothing unsaved
    Prefs::SetEncryptedInt("Coins", 12);
    Prefs::SaveAtQuit();
    wg::PlainPrefs::ResetDefault();
    EXPECT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(Prefs::GetEncryptedInt("Coins"), 12);
}

}  // namespace
