/*
 * Hands the loader's start-up steps on to Prefs, PlayerData and SkeletonTools. The encrypted store
 * has to be opened before anything touches an encrypted value, or Prefs opens it with its default
 * settings instead.
 */
#include "game/core/ProfileStartup.h"

#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

bool ProfileStartup::IsInitialized() {
    return PlayerData::IS_INITIALIZED;
}

void ProfileStartup::SetNumEquipmentTypes() {
    PlayerData::NUM_EQUIPMENT_TYPES = kEquipmentTypeCount;
}

void ProfileStartup::InitEncryptedStore(const std::string& password, const std::string& salt) {
    wg::EncryptedPrefs::Settings settings;
    settings.password = password;
    settings.salt = salt;
    Prefs::InitEncryptedStore(settings);
}

void ProfileStartup::SetupInitialDataValues() {
    PlayerData::SetupInitialDataValues();
}

wg::Sequence ProfileStartup::LoadAtlas() {
    return SkeletonTools::LoadAtlas();
}

void ProfileStartup::CreateUnlockedSkinListAndFinish() {
    PlayerData::CreateUnlockedSkinList();
    // Set after the list is built, so a loader that sees true finds the skins ready.
    PlayerData::IS_INITIALIZED = true;
}
