#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/startup/ProfileStartup.h"
#include "services/gameservices/DeviceAccount.h"
#include "tests/game/core/ProfileFixture.h"
#include "tests/game/startup/LoaderFixture.h"

namespace {

class ProfileStartupTest : public LoaderFixture {
protected:
    ProfileStartupTest() { PlayerData::ResetSession(); }
    ~ProfileStartupTest() override { PlayerData::ResetSession(); }
};

TEST_F(ProfileStartupTest, LoaderOpensTheStoreAndTheFirstLaunchProfile) {
    WriteSmallLists();
    OpenLoader();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));

    EXPECT_TRUE(PlayerData::IS_INITIALIZED);
    EXPECT_EQ(PlayerData::NUM_EQUIPMENT_TYPES, 6);
    EXPECT_EQ(PlayerData::ID, "ap_");
    EXPECT_EQ(Prefs::GetInt("ap_HasData"), 1);
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS, (std::vector<std::string>{"Bunny_F", "Bunny_M"}));
    EXPECT_EQ(PlayerData::GetEquipment(), std::vector<int>(6, -1));
    EXPECT_NE(SkeletonTools::equipmentAtlas, nullptr);  // the clothing catalogue is built
    EXPECT_EQ(app.Logs().Errors(), 0u);
    EXPECT_FALSE(app.Logs().Contains(wg::LogLevel::Warning, "No player profile"));
}

TEST_F(ProfileStartupTest, StoredIdentifierOpensThatProfileAtLaunch) {
    Prefs::InitEncryptedStore();
    Prefs::SetUnprefixedEncryptedString("playerDataId", "cloud9_");
    PlayerData::NUM_EQUIPMENT_TYPES = 6;
    PlayerData::ID = "cloud9_";
    Prefs::SetInt("cloud9_HasData", 1);
    Prefs::SetEncryptedInt("UnlockedSkinsCount", 1);
    Prefs::SetEncryptedString("UnlockedSkinSlot0", "Tiger_M");
    wg::PlainPrefs::Default().Save();
    PlayerData::ResetSession();

    WriteSmallLists();
    OpenLoader();
    ASSERT_TRUE(app.StepUntil([&] { return TitleIsOpen(); }, 5));
    EXPECT_EQ(PlayerData::ID, "cloud9_");
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS, std::vector<std::string>{"Tiger_M"});
    EXPECT_FALSE(Prefs::HasKey("ap_HasData"));
}

}  // namespace

namespace {

class DeviceAccountKeeping : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ProfileStartup::KeepDeviceAccount();
    }
    void TearDown() override {
        wg::services::DeviceAccount::SetKeeper({});
        ProfileTest::TearDown();
    }
    std::filesystem::path File() { return folder / "services-account"; }
    // A later run on the same folder reads the name afresh.
    std::string NameInANewRun() {
        wg::services::DeviceAccount::SetKeeper({});
        ProfileStartup::KeepDeviceAccount();
        return wg::services::DeviceAccount::Name();
    }
};

TEST_F(DeviceAccountKeeping, ADamagedOrMissingFileIsRestoredFromTheProfile) {
    const std::string made = wg::services::DeviceAccount::Name();
    EXPECT_TRUE(log.Contains(wg::LogLevel::Info, "a new install; made its device account"));
    EXPECT_EQ(Prefs::GetUnprefixedEncryptedString(ProfileStartup::DEVICE_ACCOUNT_KEY), made);
    for (const char* damage : {"delete", "garbage"}) {
        SCOPED_TRACE(damage);
        if (std::string(damage) == "delete") {
            std::filesystem::remove(File());
        } else {
            std::ofstream(File()) << "not a name!\n";
        }
        log.Clear();
        EXPECT_EQ(NameInANewRun(), made);
        EXPECT_TRUE(log.Contains(wg::LogLevel::Warning, "restored from the profile"));
        std::ifstream in(File());
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, made);
    }
}

}  // namespace
