#include "game/startup/ProfileStartup.h"

#include "game/characters/SkeletonTools.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/startup/PrefsKeeper.h"
#include "services/gameservices/DeviceAccount.h"

bool ProfileStartup::IsInitialized() {
    return PlayerData::IS_INITIALIZED;
}

void ProfileStartup::SetNumEquipmentTypes() {
    PlayerData::NUM_EQUIPMENT_TYPES = kEquipmentTypeCount;
}

namespace {

wg::EncryptedPrefs::Settings StoreSettings(const std::string& password, const std::string& salt) {
    wg::EncryptedPrefs::Settings settings;
    settings.password = password;
    settings.salt = salt;
    return settings;
}

}  // namespace

void ProfileStartup::PrepareEncryptedStore(const std::string& password, const std::string& salt) {
    Prefs::PrepareEncryptedStore(StoreSettings(password, salt));
}

void ProfileStartup::InitEncryptedStore(const std::string& password, const std::string& salt) {
    Prefs::InitEncryptedStore(StoreSettings(password, salt));
    PrefsKeeper::Install();
    KeepDeviceAccount();
}

void ProfileStartup::KeepDeviceAccount() {
    // The device account's name also lives in the profile, so that a damaged or deleted
    // "services-account" file does not orphan the account and its cloud profile.
    wg::services::DeviceAccount::SetKeeper({
        [] { return Prefs::GetUnprefixedEncryptedString(DEVICE_ACCOUNT_KEY); },
        [](const std::string& name) {
            Prefs::SetUnprefixedEncryptedString(DEVICE_ACCOUNT_KEY, name);
            Prefs::Flush();
        },
    });
}

void ProfileStartup::SetupInitialDataValues() {
    PlayerData::SetupInitialDataValues();
}

wg::Sequence ProfileStartup::LoadAtlas() {
    return SkeletonTools::LoadAtlas();
}

void ProfileStartup::CreateUnlockedSkinListAndFinish() {
    PlayerData::CreateUnlockedSkinList();
    PlayerData::IS_INITIALIZED = true;
    // A first launch's values reach the disk now, not at the first scene change.
    Prefs::Save();
}
