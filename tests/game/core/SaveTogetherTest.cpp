/*
 * Checks that saves requested inside a group wait for the outermost group to end, so that related
 * values reach the disk in one write or not at all.
 */
#include "tests/game/core/ProfileFixture.h"

namespace {

using SaveTogetherTest = ProfileTest;

// What a process starting now would read from the device.
std::int32_t OnDisk(const std::string& key) {
    // Opens a second pair of stores on the same file, so it sees what has been written and not
    // what the default store still holds in memory.
    wg::PlainPrefs disk(wg::PlainPrefs::Default().File());
    wg::EncryptedPrefs::Settings settings;
    settings.iterations = 1000;
    wg::EncryptedPrefs store(disk, settings);
    return store.GetInt(PlayerData::ID + key);
}

TEST_F(SaveTogetherTest, SavesAskedForInsideWaitSoBothValuesLandInOneWrite) {
    Prefs::SetEncryptedInt("Coins", 900);
    Prefs::Save();
    Prefs::SaveTogether([] {
        Prefs::SetEncryptedInt("Coins", 400);
        Prefs::Save();  // someone else saving half way must not write the half
        EXPECT_EQ(OnDisk("Coins"), 900);
        Prefs::SaveTogether([] { Prefs::SetEncryptedInt("Equipment30", 1); });
        EXPECT_EQ(OnDisk("Equipment30"), 0) << "a nested group saves with the outer one";
    });
    EXPECT_EQ(OnDisk("Coins"), 400);
    EXPECT_EQ(OnDisk("Equipment30"), 1);
    EXPECT_FALSE(Prefs::UnsavedData);
    // One upload for the first Save and one for the whole group, although a Save and a nested
    // group ran inside it.
    EXPECT_EQ(uploads, 2);
}

TEST_F(SaveTogetherTest, AThrowingGroupSavesNothingAndReleasesLaterSaves) {
    Prefs::SetEncryptedInt("Coins", 900);
    Prefs::Save();
    EXPECT_THROW(Prefs::SaveTogether([] {
                     Prefs::SetEncryptedInt("Coins", 400);
                     throw std::runtime_error("draw failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(OnDisk("Coins"), 900);
    Prefs::SetEncryptedInt("Coins", 950);
    Prefs::Save();
    EXPECT_EQ(OnDisk("Coins"), 950);
}

}  // namespace
