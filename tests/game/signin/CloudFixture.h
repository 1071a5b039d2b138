#pragma once
// A fresh device signed in to the scripted backend: its own data folder and stores, the
// profile at start-up, the cloud synchronisation installed in the preference store, a clock
// standing at a known time and the log recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/testing/LogCapture.h"
#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/signin/CirrusAuth.h"
#include "tests/game/signin/FakeGameServices.h"
#include "tests/support/GameSession.h"
#include "tests/support/ScratchFolder.h"

class CloudTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kNowMs = 1'800'000'000'000;

    void SetUp() override {
        wg::Paths::SetPersistentDataPath(folder);
        wg::PlainPrefs::ResetDefault();
        previousClock = wg::Clock::SetSource(std::make_shared<wg::ManualClockSource>(
            wg::SystemTime(std::chrono::milliseconds(kNowMs))));

        wg::test::StartGameSession();
        CirrusCloudSave::Install();
        previousClient = wg::services::GameServices::SetClient(fake);
        PlayerData::SetupInitialDataValues();
        Prefs::UnsavedData = false;
        log.Clear();
    }

    void TearDown() override {
        fake->ReleaseAll();
        wg::services::GameServices::SetClient(previousClient);
        wg::test::ResetGameSession();
        wg::Clock::SetSource(previousClock);
        wg::PlainPrefs::ResetDefault();
    }

    // Signs the device in without the account notifications.
    void SignIn() {
        fake->Initialise();
        fake->SignInWithGooglePlayCode("code:alice");
        ASSERT_TRUE(signin::CirrusAuth::IsAuthenticated());
    }

    // Quits the way the program does and starts the next run on the same data folder, signed
    // out: the snapshot written, a fresh process, the profile chosen at launch.
    void Relaunch() {
        CirrusCloudSave::OnApplicationQuit();
        fake->SignOut();
        CirrusCloudSave::ResetSession();
        PlayerData::ResetSession();
        PlayerData::NUM_EQUIPMENT_TYPES = kEquipmentTypeCount;
        PlayerData::SetupInitialDataValues();
    }

    std::string LocalAttempt() {
        return Prefs::GetUnprefixedEncryptedString(CirrusCloudSave::CLOUD_ATTEMPT);
    }
    void SetLocalAttempt(std::int64_t ms) {
        Prefs::SetUnprefixedEncryptedString(CirrusCloudSave::CLOUD_ATTEMPT, std::to_string(ms));
    }
    size_t CallsOf(const std::string& operation) const {
        return static_cast<size_t>(std::count(fake->calls.begin(), fake->calls.end(), operation));
    }
    const SaveValue* Pending(const std::string& key) {
        return CirrusCloudSave::currentSave.Find(key);
    }

    wg::test::ScratchFolder folder{"cloud"};
    wg::harness::LogCapture log;
    std::shared_ptr<FakeGameServices> fake = std::make_shared<FakeGameServices>();
    std::shared_ptr<wg::services::GameServicesClient> previousClient;
    std::shared_ptr<wg::WallClockSource> previousClock;
};
