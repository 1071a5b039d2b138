// The cloud synchronisation against a scripted backend: every device's earnings and spending
// reach the account through the three-way merge, whatever fails on the way: a failed
// download, a conflict, a lost answer, a kill between a save and its answer, two devices
// offline, two accounts on one install, a guest's progress, a copy opened read-only and the
// daily reward.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/persistence/AccountSyncState.h"
#include "game/persistence/Serialization.h"
#include "tests/game/signin/CloudFixture.h"

namespace {

using wg::LogLevel;
using Kind = wg::services::ErrorKind;

// A restart, a change of device and a change of account all happen inside one test process: the
// helpers reset the sync and player session state, drop the default PlainPrefs and start up again
// from what the data folder holds. The fake backend lives on through all of it and plays the
// server.
class CloudSave : public CloudTest {
protected:
    // Runs the first sync after a sign-in to its end and reports whether it completed.
    bool Sync() {
        // The fake answers on the spot unless a test holds the call, so the task is expected to be
        // finished on return. Result() is read last, once the task is known to be done and not
        // failed.
        auto task = CirrusCloudSave::Init();
        EXPECT_TRUE(task.IsDone());
        return task.IsDone() && !task.Failed() && task.Result();
    }
    // A round's earnings, saved the way the round's end saves them.
    void Earn(int xp, int coins) {
        PlayerData::AddXP(xp);
        PlayerData::AddCoins(coins);
        // Once a sync has gone through, this save also starts the upload. While signed out the
        // earnings stay on the device until a later sync.
        Prefs::Save();
    }
    // The process dies: nothing in memory survives, the disk holds what was last written.
    void Kill() {
        // Unlike UseDevice, this drops the prefs without calling Save() first, so a value that is
        // to survive the kill must have been saved before it.
        fake->SignOut();
        wg::PlainPrefs::ResetDefault();
        StartProcess();
    }
    void StartProcess() {
        CirrusCloudSave::ResetSession();
        PlayerData::ResetSession();
        PlayerData::NUM_EQUIPMENT_TYPES = kEquipmentTypeCount;
        PlayerData::SetupInitialDataValues();
        Prefs::Save();
    }
    // Another data folder: another device of the same player.
    void UseDevice(const std::string& name) {
        fake->SignOut();
        // The old device's prefs are written while its folder is still current. Dropping the
        // default store after the path has changed makes StartProcess open the one in the new
        // folder.
        wg::PlainPrefs::Default().Save();
        wg::Paths::SetPersistentDataPath(folder / name);
        wg::PlainPrefs::ResetDefault();
        StartProcess();
    }
    void SignInAs(const std::string& account) {
        fake->SignOut();
        fake->Initialise();
        fake->SignInWithGooglePlayCode("code:" + account);
    }
    // A key the cloud lacks reads as an empty string, and the lookup adds it to the fake's map.
    std::string Cloud(const std::string& key) { return fake->cloud[key]; }
    int Coins() { return PlayerData::GetCoinTotal(); }
    int XP() { return PlayerData::GetXPTotal(); }
};

// This device never synced, so its changes count from the start-up values: XP 318 + 336 = 654 and
// coins 299 + 211 = 510. Its skin is still the start-up one, which counts as no change, so the
// cloud's Duck_M wins.
TEST_F(CloudSave, AFreshDevicesEarningsAddToTheAccountsAndItsStartValuesReplaceNothing) {
    fake->cloud = {{"playerDataId", "\"ap_\""},
                   {"Coins", "299"},
                   {"XP", "318"},
                   {"CurrentSkin", "\"Duck_M\""},
                   {"UnlockedSkinsCount", "3"},
                   {"UnlockedSkinSlot0", "\"Bunny_F\""},
                   {"UnlockedSkinSlot1", "\"Bunny_M\""},
                   {"UnlockedSkinSlot2", "\"Duck_M\""}};
    fake->revision = 7;
    Earn(336, 211);  // played before the first sign-in went through
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(XP(), 654);
    EXPECT_EQ(Coins(), 510);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Duck_M") << "only the cloud changed it";
    EXPECT_EQ(PlayerData::UNLOCKED_SKINS.size(), 3u);
    EXPECT_EQ(Cloud("XP"), "654");
    EXPECT_EQ(Cloud("Coins"), "510");
    EXPECT_EQ(Cloud("CurrentSkin"), "\"Duck_M\"");
    // One save moved the revision from 7 to 8. The stored base has to carry the same number,
    // because the next merge measures both sides' changes from that base.
    EXPECT_EQ(fake->revision, 8);
    EXPECT_EQ(AccountSyncState::Base("player-alice")->revision, 8);
    EXPECT_TRUE(CirrusCloudSave::currentSave.Empty());
    // Nothing is counted twice by the next sync.
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Cloud("XP"), "654");
}

TEST_F(CloudSave, AFailedDownloadUploadsNothingAndTheNextTryMerges) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"Coins", "299"}, {"XP", "318"}};
    Earn(336, 211);
    SignIn();
    // Three failures for three attempts: the two Sync() calls and the save inside Earn(10, 1). The
    // retry run by Tick is the fourth attempt and gets through.
    for (Kind kind : {Kind::Request, Kind::Other, Kind::Request})
        fake->FailNext("LoadProfile", FakeGameServices::Error(kind, "partial"));
    EXPECT_FALSE(Sync());
    EXPECT_FALSE(Sync());
    Earn(10, 1);  // its save tries at once, and fails too
    EXPECT_EQ(CallsOf("SaveProfile"), 0u);
    EXPECT_FALSE(CirrusCloudSave::HasSynced());
    EXPECT_EQ(Cloud("Coins"), "299");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Failed to Get Data from Cloud Save. Using local data."));
    // A positive RetryIn() means a retry is planned. Passing that same wait to Tick makes it due
    // at once, without the test having to sleep.
    ASSERT_GT(CirrusCloudSave::RetryIn(), 0.0);
    CirrusCloudSave::Tick(CirrusCloudSave::RetryIn());
    EXPECT_TRUE(CirrusCloudSave::HasSynced());
    EXPECT_EQ(Cloud("Coins"), "511");
    EXPECT_EQ(Cloud("XP"), "664");
    EXPECT_EQ(CirrusCloudSave::RetryIn(), 0.0);
}

TEST_F(CloudSave, AnEmptyCloudGetsTheWholeProfileWithItsMarks) {
    Earn(120, 40);
    PlayerData::UnlockEquipment(3, 12, 0);
    Prefs::Save();
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Cloud save not found. Backing up initial save to Cloud."));
    // With nothing in the cloud the whole profile goes up, including values nobody changed, such
    // as EquipmentSlot5 at -1. Equipment keys join type and index without a separator, so
    // Equipment312 is type 3, index 12.
    EXPECT_EQ(Cloud("playerDataId"), "\"ap_\"");
    EXPECT_EQ(Cloud("ForceRefresh"), "0");
    EXPECT_EQ(Cloud("Coins"), "40");
    EXPECT_EQ(Cloud("Equipment312"), "1") << "clothing won offline goes up too";
    EXPECT_EQ(Cloud("UnlockedSkinSlot1"), "\"Bunny_M\"");
    EXPECT_EQ(Cloud("EquipmentSlot5"), "-1");
}

// The first Earn is uploaded before the hold begins, so the base stands at 130 coins and 150 XP
// when the other device saves 90 and 220. The held save then conflicts, and the merge gives 130 +
// 5 - 40 = 95 coins and 150 + 5 + 70 = 225 XP.
TEST_F(CloudSave, AConflictDownloadsAndMergesAgain) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"Coins", "100"}, {"XP", "100"}};
    SignIn();
    ASSERT_TRUE(Sync());
    Earn(50, 30);  // the upload of this goes while another device saves
    fake->calls.clear();
    fake->Hold("SaveProfile");
    Earn(5, 5);
    ASSERT_EQ(fake->Waiting(), 1u);
    fake->SaveFromAnotherDevice({{"Coins", "90"}, {"XP", "220"}});  // spent 40, earned 70
    fake->StopHolding("SaveProfile");
    fake->ReleaseAll();
    EXPECT_EQ(Cloud("Coins"), "95");  // 100 + 35 - 40
    EXPECT_EQ(Cloud("XP"), "225");    // 100 + 55 + 70
    EXPECT_EQ(Coins(), 95);
    EXPECT_EQ(XP(), 225);
    EXPECT_EQ(CallsOf("LoadProfile"), 1u);
}

TEST_F(CloudSave, ALargeChangeGoesInBatchesOfTwentyChainedByRevision) {
    SignIn();
    ASSERT_TRUE(Sync());
    const std::int64_t start = fake->revision;
    fake->saves.clear();
    // The type cycles through 0 to 5 and the index rises after each six, so no pair repeats: i =
    // 44 gives type 2, index 7. That makes 45 changed keys, hence batches of 20, 20 and 5 with one
    // revision step per batch.
    for (int i = 0; i < 45; ++i)
        PlayerData::UnlockEquipment(i % 6, i / 6, 0);
    Prefs::Save();
    std::vector<size_t> sizes;
    for (const auto& batch : fake->saves)
        sizes.push_back(batch.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{20, 20, 5}));
    EXPECT_EQ(fake->revision, start + 3);
    EXPECT_EQ(AccountSyncState::Base("player-alice")->revision, start + 3);
    EXPECT_EQ(fake->calls.back(), "SetSyncTimestamp") << "the record of the last sync";
    EXPECT_EQ(LocalAttempt(), std::to_string(fake->serverTimeMs - 1));
}

// The unanswered upload stays on record and is repeated under its old id before newer changes go
// out. A plain merge would count the 40 twice: from base 100, local 142 and cloud 140 would add up
// to 182.
TEST_F(CloudSave, ALostAnswerIsSentAgainAsItWasAndCountsOnce) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"XP", "100"}};
    SignIn();
    ASSERT_TRUE(Sync());
    fake->LoseNextAnswer("SaveProfile");
    Earn(40, 0);
    EXPECT_EQ(Cloud("XP"), "140") << "applied, but the device never heard";
    ASSERT_TRUE(AccountSyncState::Upload("player-alice"));
    Earn(2, 0);  // played on meanwhile
    CirrusCloudSave::Tick(CirrusCloudSave::RetryIn());
    // saveIds[0] belongs to the first sync, [1] to the save whose answer was lost and [2] to its
    // repeat.
    ASSERT_GE(fake->saveIds.size(), 3u);
    EXPECT_EQ(fake->saveIds[1], fake->saveIds[2]) << "the same save again";
    EXPECT_EQ(Cloud("XP"), "142");
    EXPECT_EQ(XP(), 142);
    EXPECT_FALSE(AccountSyncState::Upload("player-alice"));
}

TEST_F(CloudSave, KilledAtAnyMomentTheDiskHoldsEverythingAndNothingCountsTwice) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"XP", "100"}, {"Coins", "100"}};
    SignIn();
    ASSERT_TRUE(Sync());

    // Killed after offline rounds whose uploads never went, the snapshot file lost too.
    fake->SignOut();
    Earn(60, 50);
    PlayerData::UnlockSkin("Lion_F", 0);
    Prefs::Save();
    Kill();
    // Without the snapshot file, the offline rounds can be recovered from the prefs alone.
    std::filesystem::remove(folder / "nmb.txt");
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Cloud("XP"), "160");
    EXPECT_EQ(Cloud("Coins"), "150");
    EXPECT_EQ(Cloud("UnlockedSkinSlot2"), "\"Lion_F\"");

    // Killed between a save reaching the server and its answer.
    fake->LoseNextAnswer("SaveProfile");
    // The record of this upload has to survive the kill. Without it the next sync would see 7 more
    // XP on both sides of base 160 and end at 174 instead of 167.
    Earn(7, 3);
    Kill();
    EXPECT_EQ(Cloud("XP"), "167");
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Cloud("XP"), "167");
    EXPECT_EQ(XP(), 167);
    EXPECT_EQ(Coins(), 153);
    const auto& ids = fake->saveIds;
    EXPECT_EQ(ids[ids.size() - 1], ids[ids.size() - 2]) << "the same save, answered as before";
}

// Device a adds 30 XP and 20 - 15 = 5 coins, device b adds 11 XP and 9 coins, so both orders must
// end 41 XP and 14 coins higher. Both devices sync first so that they start from the same base.
TEST_F(CloudSave, TwoDevicesOfflineThenOnlineInEitherOrderKeepEveryRound) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"XP", "200"}, {"Coins", "200"}};
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst);
        const std::string a = aFirst ? "a1" : "a2", b = aFirst ? "b1" : "b2";
        // The cloud carries over from the first pass to the second, so the starting totals are
        // read afresh: XP goes from 200 to 241 and then to 282. New device names give the second
        // pass empty folders.
        const int xp = std::stoi(Cloud("XP")), coins = std::stoi(Cloud("Coins"));
        for (const std::string& device : {a, b}) {
            UseDevice(device);
            SignIn();
            ASSERT_TRUE(Sync());
        }
        UseDevice(a);  // offline: rounds and a purchase
        Earn(30, 20);
        PlayerData::DeductLocalCoins(15);
        Prefs::Save();
        UseDevice(b);
        Earn(11, 9);
        for (const std::string& device : aFirst ? std::vector{a, b} : std::vector{b, a}) {
            UseDevice(device);
            SignIn();
            ASSERT_TRUE(Sync());
        }
        UseDevice(aFirst ? a : b);  // the first one back hears of the other's rounds
        SignIn();
        ASSERT_TRUE(Sync());
        EXPECT_EQ(XP(), xp + 41);
        EXPECT_EQ(Coins(), coins + 14);
        EXPECT_EQ(Cloud("XP"), std::to_string(xp + 41));
        EXPECT_EQ(Cloud("Coins"), std::to_string(coins + 14));
    }
}

// The fake holds a single cloud, so the test swaps the map and the revision by hand at each change
// of account. Both clouds name the profile ap_, yet bob must get a local ID of his own while
// alice's data sits under that one.
TEST_F(CloudSave, EachAccountOnOneInstallKeepsItsOwnProfileAndProgress) {
    std::map<std::string, std::string> aliceCloud = {{"playerDataId", "\"ap_\""}, {"XP", "50"}};
    std::map<std::string, std::string> bobCloud = {{"playerDataId", "\"ap_\""}, {"XP", "900"}};
    fake->cloud = aliceCloud;
    SignInAs("alice");
    ASSERT_TRUE(Sync());
    fake->FailNext("SaveProfile", FakeGameServices::Error(Kind::Request, "500"));
    Earn(25, 0);  // pending for alice
    // Copied after the failed save, so this cloud still says 50 XP. The missing 25 exist on the
    // device alone and must come back as 75 when alice returns.
    aliceCloud = fake->cloud;
    const std::int64_t aliceRevision = fake->revision;

    fake->cloud = bobCloud;
    fake->revision = 0;
    SignInAs("bob");
    ASSERT_TRUE(Sync());
    EXPECT_NE(PlayerData::ID, "ap_");
    EXPECT_EQ(XP(), 900) << "alice's rounds stay hers";
    EXPECT_EQ(Cloud("XP"), "900");

    fake->cloud = aliceCloud;
    fake->revision = aliceRevision;
    SignInAs("alice");
    ASSERT_TRUE(Sync());
    EXPECT_EQ(PlayerData::ID, "ap_");
    EXPECT_EQ(Cloud("XP"), "75");
    // The next launch opens the last account's profile.
    Kill();
    EXPECT_EQ(PlayerData::ID, "ap_");
}

// The guest's rounds are added to the account's totals: XP 100 + 107 = 207 and coins 50 + 57 =
// 107.
TEST_F(CloudSave, TheGuestsProgressGoesIntoTheFirstAccountOnceAndStays) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"XP", "100"}, {"Coins", "50"}};
    PlayerData::StartPlayingGame(true);
    Earn(107, 57);
    PlayerData::UnlockEquipment(2, 4, 0);
    Prefs::Save();
    PlayerData::ID = "ap_";
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(CirrusCloudSave::MergedGuestProgress());
    EXPECT_EQ(Cloud("XP"), "207");
    EXPECT_EQ(Cloud("Coins"), "107");
    EXPECT_EQ(Cloud("Equipment24"), "1");
    EXPECT_EQ(CallsOf("SaveProfile") > 0, true);
    // The guest profile is as it was, and is not merged again.
    PlayerData::ID = PlayerData::BASE_ID;
    // With ID at BASE_ID, XP() reads the guest's own total, which the merge left in place. Merging
    // it a second time would take the account to 314.
    EXPECT_EQ(XP(), 107);
    PlayerData::ID = "ap_";
    ASSERT_TRUE(Sync());
    EXPECT_FALSE(CirrusCloudSave::MergedGuestProgress());
    EXPECT_EQ(Cloud("XP"), "207");
}

TEST_F(CloudSave, ACopyThatOpenedTheProfileReadOnlyNeverSyncs) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"Coins", "500"}};
    wg::PlainPrefs::Default().Save();
    // The default store has to let go of the folder before holder can take the lock. StartProcess
    // then opens the same folder a second time and gets it read-only.
    wg::PlainPrefs::ResetDefault();
    wg::PlainPrefs holder(folder / "prefs.json", wg::PlainPrefs::Locking::OnePerFolder);
    StartProcess();
    ASSERT_TRUE(wg::PlainPrefs::Default().ReadOnly());
    PlayerData::DeductLocalCoins(200);
    Prefs::Save();
    SignIn();
    EXPECT_FALSE(Sync());
    CirrusCloudSave::UploadCurrentSave();
    EXPECT_EQ(CallsOf("LoadProfile"), 0u);
    EXPECT_EQ(CallsOf("SaveProfile"), 0u);
    EXPECT_EQ(Cloud("Coins"), "500");
    wg::PlainPrefs::ResetDefault();
}

// Reward 3 is worth 150 coins here, taking the balance from 10 to 160. A lost answer to the claim
// does not fail the sync itself.
TEST_F(CloudSave, TheDaysRewardIsCreditedOnceAcrossALostAnswerAndAKill) {
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"Coins", "10"}};
    fake->dailyReward = "3";
    fake->LoseNextAnswer("ClaimDailyReward");
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Coins(), 10) << "the answer never came: nothing credited yet";
    // Killed; the next sign-in asks again with the same claim and is paid once.
    Kill();
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Coins(), 160);
    // Two requests reached the server but one claim was answered, because the repeat after the
    // kill carried the same claim.
    ASSERT_EQ(fake->answeredClaims.size(), 1u);
    // Killed with the popup up: the coins were saved before it showed.
    Kill();
    EXPECT_EQ(Coins(), 160);
    SignIn();
    ASSERT_TRUE(Sync());
    EXPECT_EQ(Coins(), 160);
    EXPECT_EQ(CallsOf("ClaimDailyReward"), 2u) << "a credited day is not asked again";
    EXPECT_EQ(Cloud("Coins"), "160");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DAILY REWARD = 3"));
}

TEST_F(CloudSave, QuitWritesWhatHasNotReachedTheCloudToTheSnapshot) {
    SignIn();
    ASSERT_TRUE(Sync());
    // The failed upload leaves the 25 coins unsent, which is what gives the quit handler something
    // to write.
    fake->FailNext("SaveProfile", FakeGameServices::Error(Kind::Request, "500"));
    Earn(0, 25);
    CirrusCloudSave::OnApplicationQuit();
    const auto snapshot = Serialization::TryRestoreSave();
    ASSERT_TRUE(snapshot);
    ASSERT_NE(snapshot->Find("Coins"), nullptr);
    EXPECT_EQ(*snapshot->Find("Coins"), "25");
}

}  // namespace
