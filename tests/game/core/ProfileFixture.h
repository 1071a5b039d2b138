#pragma once
// A fresh device for each profile test: its own data folder, empty stores, the profile's
// process state as at start-up, and recorders in place of the cloud queue, the level-up
// popup and the status bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/testing/LogCapture.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("WG_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) /
            "profile" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder);
        wg::Paths::SetPersistentDataPath(folder);
        wg::PlainPrefs::ResetDefault();

        wg::EncryptedPrefs::Settings settings;
        settings.iterations = 1000;  // the shipped count is exercised by the store's own tests
        Prefs::InitEncryptedStore(settings);
        Prefs::UnsavedData = false;
        Prefs::SetCloudSave({[this](const std::string& key, const SaveValue& value) {
                                 queued.emplace_back(key, value);
                             },
                             [this] { ++uploads; }});

        PlayerData::ResetSession();
        PlayerData::NUM_EQUIPMENT_TYPES = kEquipmentTypeCount;
        PlayerData::SetListeners({[this](int level) { levelUps.push_back(level); },
                                  [this] { ++xpInfoUpdates; }, [this] { ++lockedListRebuilds; },
                                  [this](const std::string& text) { coinLabel = text; }});
    }

    void TearDown() override {
        Prefs::SetCloudSave({});
        PlayerData::SetListeners({});
        PlayerData::ResetSession();
        wg::PlainPrefs::ResetDefault();
    }

    // Gives the profile `xp` experience without announcing anything.
    void SetXP(std::int32_t xp) { Prefs::SetEncryptedInt(PlayerData::XP_KEY, xp, false); }

    std::filesystem::path folder;
    std::vector<std::pair<std::string, SaveValue>> queued;
    int uploads = 0;
    std::vector<int> levelUps;
    int xpInfoUpdates = 0;
    int lockedListRebuilds = 0;
    std::string coinLabel;
    wg::harness::LogCapture log;
};
