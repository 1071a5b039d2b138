#pragma once
// The game's process-wide state as a fresh launch has it, for every fixture that plays on the
// real profile: one reset, in one order, at the start and at the end of each test.
#include <cstdint>
#include <string>

#include "engine/core/PlainPrefs.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/characters/SkeletonTools.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/StaticData.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/signin/CirrusAuth.h"

namespace wg::test {

// The profile store's settings for tests: the shipped key-derivation count is exercised by the
// store's own tests, and would cost every other test a tenth of a second.
inline wg::EncryptedPrefs::Settings FastStoreSettings() {
    wg::EncryptedPrefs::Settings settings;
    settings.iterations = 1000;
    return settings;
}

// Every static of the game back to launch. The profile's listeners go first, so that nothing
// the reset changes is announced to a screen of the test before.
inline void ResetGameSession() {
    PlayerData::SetListeners({});
    Prefs::SetCloudSave({});
    signin::CirrusAuth::ResetSession();
    CirrusCloudSave::ResetSession();
    PlayerData::ResetSession();
    StaticData::ResetSession();
    SkeletonTools::ResetForTests();
    SkinSettings::ResetForTests();
}

// A fresh session on the current data folder's profile store: reset, the store opened, the
// profile's table sized as the loader sizes it, nothing waiting to be saved.
inline void StartGameSession() {
    ResetGameSession();
    Prefs::InitEncryptedStore(FastStoreSettings());
    PlayerData::NUM_EQUIPMENT_TYPES = kEquipmentTypeCount;
    Prefs::UnsavedData = false;
}

// What a process starting now would read from the device for the current player.
inline std::int32_t OnDisk(const std::string& key) {
    wg::PlainPrefs disk(wg::PlainPrefs::Default().File());
    wg::EncryptedPrefs store(disk, FastStoreSettings());
    return store.GetInt(PlayerData::ID + key);
}

}  // namespace wg::test
