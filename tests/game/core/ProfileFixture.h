#pragma once
// A fresh device for each profile test: its own data folder, empty stores, the profile's
// process state as at start-up, and recorders in place of the cloud queue, the level-up
// popup and the status bar.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/PlainPrefs.h"
#include "engine/testing/LogCapture.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "tests/support/GameSession.h"
#include "tests/support/ScratchFolder.h"

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        wg::Paths::SetPersistentDataPath(folder);
        wg::PlainPrefs::ResetDefault();
        wg::test::StartGameSession();
        Prefs::SetCloudSave({[this](const std::string& key, const SaveValue& value) {
                                 queued.emplace_back(key, value);
                             },
                             [this] { ++uploads; }});
        PlayerData::SetListeners({[this](int level) { levelUps.push_back(level); },
                                  [this] { ++xpInfoUpdates; }, [this] { ++lockedListRebuilds; },
                                  [this](const std::string& text) { coinLabel = text; }});
    }

    void TearDown() override {
        wg::test::ResetGameSession();
        wg::PlainPrefs::ResetDefault();
    }

    // Gives the profile `xp` experience without announcing anything.
    void SetXP(std::int32_t xp) { Prefs::SetEncryptedInt(PlayerData::XP_KEY, xp, false); }

    wg::test::ScratchFolder folder{"profile"};
    std::vector<std::pair<std::string, SaveValue>> queued;
    int uploads = 0;
    std::vector<int> levelUps;
    int xpInfoUpdates = 0;
    int lockedListRebuilds = 0;
    std::string coinLabel;
    wg::harness::LogCapture log;
};
