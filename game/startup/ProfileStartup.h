#pragma once
// The start-up loader's way into the profile: opens the encrypted store (and the keeper that
// saves it at quit), sets up the profile chosen at launch, builds its skin list and saves.
#include <string>

#include "game/startup/MainLoader.h"

class ProfileStartup final : public StartupProfile {
public:
    bool IsInitialized() override;
    void SetNumEquipmentTypes() override;
    void InitEncryptedStore(const std::string& password, const std::string& salt) override;
    void PrepareEncryptedStore(const std::string& password, const std::string& salt) override;
    void SetupInitialDataValues() override;
    // Builds the clothing catalogue, over as many frames as it needs.
    wg::Sequence LoadAtlas() override;
    void CreateUnlockedSkinListAndFinish() override;

    // The encrypted entry that keeps a copy of the device account's name.
    static constexpr const char* DEVICE_ACCOUNT_KEY = "ServicesAccount";
    // Keeps the device account's name in the encrypted profile as well as in its own file.
    static void KeepDeviceAccount();
};
