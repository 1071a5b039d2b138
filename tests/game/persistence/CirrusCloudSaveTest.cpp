// The cloud synchronisation against a scripted backend: batched uploads that never overlap
// and never drop a value queued meanwhile, failures that keep the queue, which copy wins at
// the first sync, the download's typing, the first backup and the snapshot at quit.
#include <gtest/gtest.h>

#include <fstream>

#include "game/persistence/Serialization.h"
#include "tests/game/signin/CloudFixture.h"

namespace {

using wg::LogLevel;
using Kind = wg::services::ErrorKind;

// Adds two helpers to the cloud fixture: one fills the upload queue by ordinary preference writes,
// the other runs the first sync in a single call.
class CloudSave : public CloudTest {
protected:
    // Each index gives its own key, from "Equipment00" to "Equipment044" for a count of 45, so
    // `count` writes leave `count` entries in the queue. Writing through Prefs takes the same path
    // into the queue as the game's own saves.
    void Queue(int count) {
        for (int i = 0; i < count; ++i)
            Prefs::SetEncryptedInt("Equipment0" + std::to_string(i), 1);
    }
    // Runs the first sync to its end and reports whether it failed.
    bool InitFails() {
        auto task = CirrusCloudSave::Init();
        // The scripted backend answers at once unless a call is held, so the task has to be
        // finished on return. A test that holds a call of the sync must start Init itself.
        EXPECT_TRUE(task.IsDone());
        return task.Failed();
    }
};

// A queue of 45 goes up as 20, 20 and 5. A queue of exactly 20 makes one batch, with no empty one
// after it, and a single entry still makes a batch of its own.
TEST_F(CloudSave, UploadsInBatchesOfTwentyThenStampsTheSyncTime) {
    SignIn();
    for (int count : {45, 20, 1}) {
        SCOPED_TRACE(count);
        fake->saves.clear();
        fake->calls.clear();
        Queue(count);
        CirrusCloudSave::UploadCurrentSave();
        std::vector<size_t> sizes;
        for (const auto& batch : fake->saves)
            sizes.push_back(batch.size());
        std::vector<size_t> expected;
        for (int left = count; left > 0; left -= 20)
            expected.push_back(static_cast<size_t>(std::min(left, 20)));
        EXPECT_EQ(sizes, expected);
        EXPECT_EQ(fake->saves.front().front().first, "Equipment00") << "enumeration order";
        // The time stamp is the last call, once for the whole upload and not once per batch, so
        // the cloud is not marked as synced while batches are still to come.
        EXPECT_EQ(fake->calls.back(), "SetSyncTimestamp");
        EXPECT_EQ(CallsOf("SetSyncTimestamp"), 1u);
        EXPECT_TRUE(CirrusCloudSave::currentSave.Empty());
        // After a confirmed upload the local attempt follows the scripted server's clock; an
        // upload that fails or never starts leaves the device's kNowMs there instead.
        EXPECT_EQ(LocalAttempt(), std::to_string(fake->serverTimeMs - 1));
    }
    // Only the record of calls was cleared between the rounds, so the last entry of the 45 is
    // still in the cloud.
    EXPECT_EQ(fake->cloud["Equipment044"], "1");
}

// Without a session no call is made and the value stays queued, but the attempt is still recorded
// at the device's time. A later sync compares that time with the cloud's stamp.
TEST_F(CloudSave, SignedOutUploadOnlyStampsTheAttempt) {
    Prefs::SetEncryptedInt("Coins", 40);
    CirrusCloudSave::UploadCurrentSave();
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_EQ(LocalAttempt(), std::to_string(kNowMs));
    ASSERT_NE(Pending("Coins"), nullptr);
    EXPECT_EQ(*Pending("Coins"), SaveValue(40));
}

TEST_F(CloudSave, WritesDuringAnUploadSurviveItAndGoUpOnceAfter) {
    SignIn();
    // A held call stays unanswered until it is released, which gives the test a moment when an
    // upload is in flight.
    fake->Hold("ForceSave");
    Prefs::SetEncryptedInt("Coins", 10);
    Prefs::SetEncryptedInt("XP", 5);
    CirrusCloudSave::UploadCurrentSave();
    ASSERT_EQ(fake->Waiting(), 1u);

    // Meanwhile: a changed value, a new one, and two more requests to upload.
    Prefs::SetEncryptedInt("Coins", 25);
    Prefs::SetEncryptedString("CurrentSkin", "Duck_M");
    // Both requests arrive while the first upload is running. They are remembered as one
    // follow-up, however many are made.
    CirrusCloudSave::UploadCurrentSave();
    CirrusCloudSave::UploadCurrentSave();
    EXPECT_EQ(fake->Waiting(), 1u) << "uploads never overlap";

    fake->ReleaseOne();  // the first upload completes; XP was sent unchanged
    // An entry leaves the queue only if it still has the value that was sent. XP was sent as 5 and
    // is still 5, so it goes; Coins was sent as 10 and is now 25, so it stays for the next upload.
    EXPECT_EQ(Pending("XP"), nullptr);
    ASSERT_NE(Pending("Coins"), nullptr) << "changed while in flight";
    ASSERT_EQ(fake->Waiting(), 1u) << "the second upload runs after the first";
    // Only the first save has been carried out so far; the second is waiting to be released.
    EXPECT_EQ(fake->saves.size(), 1u);

    fake->ReleaseOne();
    EXPECT_EQ(fake->Waiting(), 0u) << "one more upload, not one per request";
    EXPECT_EQ(CallsOf("ForceSave"), 2u);
    EXPECT_TRUE(CirrusCloudSave::currentSave.Empty());
    EXPECT_EQ(fake->cloud["Coins"], "25");
    EXPECT_EQ(fake->cloud["XP"], "5");
    // Values travel as JSON text, so a string arrives with its quotes while a number such as 25
    // has none.
    EXPECT_EQ(fake->cloud["CurrentSkin"], "\"Duck_M\"");
    EXPECT_FALSE(CirrusCloudSave::IsUploading());
}

// Whichever step fails, the queue keeps both entries and a plain second upload delivers them. The
// rows cover a request that fails, one refused with details, a refused time stamp and an expired
// session, which is logged as a warning and not as an error.
TEST_F(CloudSave, AFailedUploadKeepsEverythingQueuedForTheNextOne) {
    struct Case {
        const char* name;
        std::string operation;
        wg::services::ServicesError error;
        LogLevel level;
    };
    const Case cases[] = {
        {"server down", "ForceSave", FakeGameServices::Error(Kind::Request, "timeout"),
         LogLevel::Error},
        {"refused as invalid", "ForceSave",
         wg::services::ServicesError(Kind::Validation, "validation_failed", "bad entries",
                                     {"Coins: not a number", "XP: too large"}),
         LogLevel::Error},
        {"stamp refused", "SetSyncTimestamp", FakeGameServices::Error(Kind::Other, "internal"),
         LogLevel::Error},
        {"session expired", "ForceSave",
         FakeGameServices::Error(Kind::Authentication, "session_expired"), LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignIn();
        log.Clear();
        Prefs::SetEncryptedInt("Coins", 70);
        Prefs::SetEncryptedInt("XP", 9);
        // The failure applies to the next such call only, so the second upload below goes through
        // without further preparation.
        fake->FailNext(c.operation, c.error);
        CirrusCloudSave::UploadCurrentSave();
        // In the refused-stamp row the batch itself had already been accepted, and yet nothing
        // leaves the queue: only the stamp confirms an upload.
        EXPECT_EQ(CirrusCloudSave::currentSave.Size(), 2u);
        EXPECT_EQ(LocalAttempt(), std::to_string(kNowMs))
            << "the attempt stays later than the sync";
        EXPECT_GE(log.Count(c.level), 1u);
        // Each detail the server gives, such as "XP: too large", has to reach the log by itself;
        // rows without details pass through here unchanged.
        for (const auto& detail : c.error.details)
            EXPECT_TRUE(log.Contains(LogLevel::Error, detail));

        CirrusCloudSave::UploadCurrentSave();
        EXPECT_TRUE(CirrusCloudSave::currentSave.Empty());
        EXPECT_EQ(fake->cloud["Coins"], "70");
    }
}

// 25 entries make batches of 20 and 5, and the session ends between the two. The first 20 have
// reached the cloud, but with no stamp to confirm them all 25 stay queued and go into the snapshot
// at quit.
TEST_F(CloudSave, SessionExpiringMidUploadSignsOutAndKeepsTheQueue) {
    SignIn();
    fake->Hold("ForceSave");
    Queue(25);
    CirrusCloudSave::UploadCurrentSave();
    fake->ReleaseOne();  // the first batch lands
    fake->ExpireSession();
    fake->ReleaseOne();  // the second finds the session gone
    EXPECT_FALSE(Tavlora::SSO::CirrusAuth::IsAuthenticated());
    EXPECT_EQ(CirrusCloudSave::currentSave.Size(), 25u) << "nothing is confirmed until the stamp";
    EXPECT_FALSE(CirrusCloudSave::IsUploading());
    CirrusCloudSave::OnApplicationQuit();
    const auto snapshot = Serialization::TryRestoreSave();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->Size(), 25u);
}

// ---- The first sync --------------------------------------------------------------------------

struct WhoWins {
    const char* name;
    std::optional<std::int64_t> cloudStamp;
    std::int64_t localAttempt;
    bool snapshotHasEntries;
    bool localWins;
};

class FirstSync : public CloudSave, public ::testing::WithParamInterface<WhoWins> {};

// Coins and XP tell the copies apart: the cloud has 500 and 300, while the device has 40 in its
// snapshot and 7 in its preferences. A local win skips the download and then sends the snapshot
// up; a cloud win replaces both values.
TEST_P(FirstSync, TheNewerCopyWins) {
    const WhoWins& c = GetParam();
    SignIn();
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"Coins", "500"}, {"XP", "300"}};
    if (c.cloudStamp) fake->cloud["timestamp"] = std::to_string(*c.cloudStamp);
    SetLocalAttempt(c.localAttempt);
    SaveMap snapshot;
    if (c.snapshotHasEntries) snapshot.Set("Coins", 40);
    Serialization::StoreSave(snapshot);
    Prefs::SetEncryptedInt("XP", 7, false);
    fake->calls.clear();

    EXPECT_FALSE(InitFails());
    // When the local copy wins, the cloud's values are not even fetched, so they cannot overwrite
    // anything.
    EXPECT_EQ(CallsOf("LoadAllValues"), c.localWins ? 0u : 1u);
    EXPECT_EQ(log.Contains(LogLevel::Info, "Local Save more recent than cloud. Using local."),
              c.localWins);
    if (c.localWins) {
        EXPECT_EQ(PlayerData::GetCoinTotal(), 40);
        EXPECT_EQ(PlayerData::GetXPTotal(), 7);
        EXPECT_EQ(fake->cloud["Coins"], "40") << "the snapshot goes up after the sync";
    } else {
        EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
        EXPECT_EQ(PlayerData::GetXPTotal(), 300);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Local data synced with NMB Cloud Data."));
    }
    // The profile's prefix is stored without the JSON quotes it has in the cloud, whichever copy
    // wins.
    EXPECT_EQ(Prefs::GetUnprefixedEncryptedString("playerDataId"), "ap_");
    EXPECT_EQ(CallsOf("GetDailyReward"), 1u);
}

// Only an attempt of 2000 against a stamp of 1000 with a filled snapshot lets the local copy win.
// Equal times go to the cloud, and so does a cloud without a stamp.
INSTANTIATE_TEST_SUITE_P(
    Stamps, FirstSync,
    ::testing::Values(WhoWins{"local later, snapshot", 1000, 2000, true, true},
                      WhoWins{"local later, empty snapshot", 1000, 2000, false, false},
                      WhoWins{"equal", 2000, 2000, true, false},
                      WhoWins{"cloud later", 3000, 2000, true, false},
                      WhoWins{"no cloud stamp", std::nullopt, 2000, true, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Neither the first-launch values nor the guest's 80 coins may count as newer progress. If they
// did, the sign-in would replace the account's 500 coins.
TEST_F(CloudSave, AFreshDevicesStartUpProfileAndAGuestsPlayNeverReplaceTheCloud) {
    // A new install: the loader saves the first-launch values, a guest plays, the game quits;
    // the next run signs in to an account whose cloud holds progress.
    EXPECT_TRUE(CirrusCloudSave::currentSave.Empty()) << "first-launch values are not progress";
    Prefs::UnsavedData = true;
    Prefs::Save();
    PlayerData::StartPlayingGame(true);
    PlayerData::AddCoins(80);
    Prefs::Save();
    Relaunch();
    SignIn();
    fake->cloud = {
        {"playerDataId", "\"ap_\""}, {"timestamp", "1000"}, {"Coins", "500"}, {"XP", "300"}};
    fake->calls.clear();

    EXPECT_FALSE(InitFails());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
    EXPECT_EQ(PlayerData::GetXPTotal(), 300);
    EXPECT_TRUE(fake->saves.empty()) << "nothing of the start-up profile went up";
    EXPECT_EQ(fake->cloud["Coins"], "500");
    // The prefix in PlayerData::ID decides whose values are read. Switching back to the guest's
    // shows 80 coins kept beside the account's 500.
    PlayerData::ID = PlayerData::BASE_ID;
    EXPECT_EQ(PlayerData::GetCoinTotal(), 80) << "the guest keeps the guest's coins";
}

// The last run's upload failed at 2000 and left Coins 40 in the snapshot. This run never signs
// in: a guest plays and saves, and the game quits. The next run signs in. The snapshot must
// survive the run between and must not look newer than it is.
struct UnsentSnapshot {
    const char* name;
    std::int64_t cloudStamp;
    std::int32_t coins;
};

// Runs both cases through the same three runs; only the cloud's stamp, and with it the expected
// winner, differs.
class SnapshotAcrossARun : public CloudSave,
                           public ::testing::WithParamInterface<UnsentSnapshot> {};

// The attempt has to stay at 2000 through the guest's run. It then beats a stamp of 1500 and gives
// 40 coins, and loses to 3000 and gives 500. If the guest's save moved it past 3000, the old
// snapshot would win the second case and overwrite newer progress.
TEST_P(SnapshotAcrossARun, SurvivesARunWithoutASyncAndKeepsItsAge) {
    SetLocalAttempt(2000);
    SaveMap unsent;
    unsent.Set("Coins", 40);
    Serialization::StoreSave(unsent);
    PlayerData::StartPlayingGame(true);
    // The guest's 5 coins belong to another profile, so they appear in neither result.
    PlayerData::AddCoins(5);
    Prefs::Save();
    Relaunch();
    SignIn();
    fake->cloud = {{"playerDataId", "\"ap_\""},
                   {"timestamp", std::to_string(GetParam().cloudStamp)},
                   {"Coins", "500"}};

    EXPECT_FALSE(InitFails());
    EXPECT_EQ(PlayerData::GetCoinTotal(), GetParam().coins);
    EXPECT_EQ(fake->cloud["Coins"], std::to_string(GetParam().coins));
}

INSTANTIATE_TEST_SUITE_P(Stamps, SnapshotAcrossARun,
                         ::testing::Values(UnsentSnapshot{"CloudOlderTheSnapshotWins", 1500, 40},
                                           UnsentSnapshot{"AnotherDeviceSyncedSinceTheCloudWins",
                                                          3000, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// The local attempt of 2000 is later than the cloud's 1000, so a readable snapshot with entries
// would win. That the cloud's 500 is used shows that the damaged file counts as none and does not
// stop the sync.
TEST_F(CloudSave, ADamagedSnapshotIsNoSnapshot) {
    SignIn();
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"timestamp", "1000"}, {"Coins", "500"}};
    SetLocalAttempt(2000);
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    std::filesystem::create_directories(folder);
    std::ofstream(Serialization::FilePath(), std::ios::binary) << "not a snapshot at all!!";
    EXPECT_FALSE(InitFails());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 500);
}

// The cloud holds plain JSON text, and each value is checked against the type its key needs before
// it replaces a local one. Coins as text, CurrentSkin as a number and EquipmentSlot1 as 2.5 are
// all skipped, which makes the three warnings. Spaces around a number do no harm, so " 125 "
// becomes 125.
TEST_F(CloudSave, DownloadTypesEachValueAndSkipsOnesThatDoNotFitTheirKey) {
    SignIn();
    Prefs::SetEncryptedInt("Coins", 90, false);
    Prefs::SetEncryptedString("CurrentSkin", "Cat_F", false);
    Prefs::SetEncryptedInt("XP", 1, false);
    CirrusCloudSave::AddToSave("XP", 1);           // queued before the sync: the cloud's stands
    CirrusCloudSave::AddToSave("Equipment31", 1);  // not in the cloud: still goes up
    fake->cloud = {{"playerDataId", "\"ap_\""},
                   {"XP", " 125 "},
                   {"LastLoggedPlayerName", "\"Bunny_M\""},
                   {"Mood", "0.5"},
                   {"Coins", "\"lots\""},
                   {"CurrentSkin", "5"},
                   {"UnlockedSkinSlot2", "\"Duck_M\""},
                   {"EquipmentSlot1", "2.5"}};
    EXPECT_FALSE(InitFails());
    EXPECT_EQ(PlayerData::GetXPTotal(), 125);
    EXPECT_EQ(Prefs::GetEncryptedString("LastLoggedPlayerName"), "Bunny_M");
    EXPECT_FLOAT_EQ(Prefs::GetEncryptedFloat("Mood"), 0.5f);
    EXPECT_EQ(Prefs::GetEncryptedString("UnlockedSkinSlot2"), "Duck_M");
    // Wrong types keep the good local values, one line each.
    EXPECT_EQ(PlayerData::GetCoinTotal(), 90);
    EXPECT_EQ(PlayerData::GetCurrentSkinName(), "Cat_F");
    // -1 is the empty-slot value, still there because 2.5 was not taken over, neither whole nor
    // rounded.
    EXPECT_EQ(Prefs::GetEncryptedInt("EquipmentSlot1"), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "wrong type"), 3u);
    // The spaces are proof that nothing was written back: an upload of the queued value would have
    // left a plain "1".
    EXPECT_EQ(fake->cloud["XP"], " 125 ") << "the value queued before the sync was dropped";
    EXPECT_EQ(fake->cloud["Equipment31"], "1") << "a value the cloud lacked went up";
}

// With no profile in the cloud the direction turns round, and the sync sends the local profile up
// instead of fetching one. Values that were never changed go too, such as the empty EquipmentSlot5
// as -1, while a piece that is still locked is left out.
TEST_F(CloudSave, ACloudWithoutAProfileGetsTheWholeLocalOne) {
    SignIn();
    // Gives type 3 the items 0 to 3, so that an unlocked one, item 2, and a locked one, item 1,
    // can both be looked for in the backup.
    SkeletonTools::equipmentCounts[3] = 4;
    PlayerData::UnlockEquipment(3, 2, 0);
    PlayerData::UnlockSkin("Duck_M", 0);
    PlayerData::AddCoins(33);
    // With the queue emptied, what reaches the cloud has to come from the profile itself and not
    // from writes that were waiting.
    CirrusCloudSave::currentSave.Clear();
    fake->dailyReward = "2";
    EXPECT_FALSE(InitFails());
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Cloud save not found. Backing up initial save to Cloud."));
    EXPECT_EQ(fake->cloud["playerDataId"], "\"ap_\"");
    EXPECT_EQ(fake->cloud["ForceRefresh"], "0");
    EXPECT_EQ(fake->cloud["Coins"], "33");
    EXPECT_EQ(fake->cloud["Equipment32"], "1");
    EXPECT_EQ(fake->cloud.count("Equipment31"), 0u);
    EXPECT_EQ(fake->cloud["UnlockedSkinSlot2"], "\"Duck_M\"");
    EXPECT_EQ(fake->cloud["EquipmentSlot5"], "-1");
    EXPECT_TRUE(fake->cloud.contains("timestamp"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DAILY REWARD = 2"));
}

// Three calls fail in turn. Losing the first look at the cloud or the daily reward ends the sync
// as failed, while losing the full download only leaves the local data in use.
TEST_F(CloudSave, InitFailsWhereTheSyncCannotGoOnAndCarriesOnPastADownloadFailure) {
    SignIn();
    // A profile id in the cloud sends the sync down the download path and not to the first backup;
    // otherwise the last failure would never be met.
    fake->cloud = {{"playerDataId", "\"ap_\""}};
    fake->FailNext("LoadValues", FakeGameServices::Error(Kind::Request));
    EXPECT_TRUE(InitFails());
    fake->FailNext("GetDailyReward", FakeGameServices::Error(Kind::Request));
    EXPECT_TRUE(InitFails());
    fake->FailNext("LoadAllValues", FakeGameServices::Error(Kind::Request));
    EXPECT_FALSE(InitFails());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Failed to Get Data from Cloud Save. Using local data."));
}

// The sync is stopped in the middle of its download while the queue holds Coins 0. An upload let
// through at that moment would overwrite the account's 500 coins with it.
TEST_F(CloudSave, UploadsAskedForDuringTheSyncWaitForIt) {
    SignIn();
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"Coins", "500"}};
    CirrusCloudSave::AddToSave("Coins", 0);  // a first-launch value of this new device
    fake->Hold("LoadAllValues");
    auto init = CirrusCloudSave::Init();
    CirrusCloudSave::UploadCurrentSave();  // a scene change saves meanwhile
    EXPECT_EQ(CallsOf("ForceSave"), 0u);
    // Lets the download finish. The sync then drops the queued 0 in favour of the cloud's value
    // before the postponed upload may run.
    fake->ReleaseAll();
    EXPECT_TRUE(init.IsDone());
    EXPECT_EQ(fake->cloud["Coins"], "500") << "the stale value was dropped, not uploaded";
}

// Three values compete at the second sign-in: 40 in the old snapshot file, 500 in the cloud and
// 600 still queued. The queue holds what was earned in this very run, so it has to win.
TEST_F(CloudSave, SigningInAgainInOneRunTrustsTheQueueOverAnOldSnapshot) {
    SignIn();
    fake->cloud = {{"playerDataId", "\"ap_\""}, {"timestamp", "1000"}, {"Coins", "500"}};
    SaveMap old;
    old.Set("Coins", 40);
    Serialization::StoreSave(old);
    // Earlier than the cloud's 1000, so the first sync takes the cloud's 500 although the snapshot
    // holds an entry.
    SetLocalAttempt(500);
    EXPECT_FALSE(InitFails());  // the cloud wins: 500

    PlayerData::AddCoins(100);  // 600, then the session runs out mid-upload
    fake->ExpireSession();
    // The expired session comes to light only when an upload is tried. That attempt signs the
    // player out and leaves the 600 coins in the queue.
    CirrusCloudSave::UploadCurrentSave();
    ASSERT_FALSE(Tavlora::SSO::CirrusAuth::IsAuthenticated());
    SignIn();
    EXPECT_FALSE(InitFails());
    EXPECT_EQ(PlayerData::GetCoinTotal(), 600) << "neither the old file nor the cloud wins";
    CirrusCloudSave::UploadCurrentSave();
    EXPECT_EQ(fake->cloud["Coins"], "600");
}

// Coins 12 is written before the guest starts to play and is queued; the guest's 99 and Lion_M are
// not. At quit the queue goes to disk with that one entry, which reads back as the text "12".
TEST_F(CloudSave, GuestWritesAreNotQueuedAndQuitWritesTheQueue) {
    Prefs::SetEncryptedInt("Coins", 12);
    PlayerData::StartPlayingGame(true);
    Prefs::SetEncryptedInt("Coins", 99);
    Prefs::SetEncryptedString("CurrentSkin", "Lion_M");
    EXPECT_EQ(CirrusCloudSave::currentSave.Size(), 1u);
    CirrusCloudSave::OnApplicationQuit();
    const auto snapshot = Serialization::TryRestoreSave();
    ASSERT_TRUE(snapshot);
    ASSERT_NE(snapshot->Find("Coins"), nullptr);
    EXPECT_EQ(*snapshot->Find("Coins"), "12");
}

}  // namespace
