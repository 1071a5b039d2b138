#pragma once
// The start-up loader's way into the profile: opens the encrypted store, sets up the profile
// chosen at launch and builds its skin list.
#include <string>

#include "game/startup/MainLoader.h"

class ProfileStartup final : public StartupProfile {
public:
    bool IsInitialized() override;
    void SetNumEquipmentTypes() override;
    void InitEncryptedStore(const std::string& password, const std::string& salt) override;
    void SetupInitialDataValues() override;
    // The clothing catalogue's atlas loads here once the catalogue is part of the build; until
    // then there is nothing to wait for.
    wg::Sequence LoadAtlas() override;
    void CreateUnlockedSkinListAndFinish() override;
};
