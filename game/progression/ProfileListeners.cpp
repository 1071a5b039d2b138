#include "game/progression/ProfileListeners.h"

#include "engine/core/Log.h"
#include "game/core/PlayerData.h"
#include "game/menus/MenuController.h"
#include "game/progression/LevelUp.h"
#include "game/progression/UserController.h"

void ConnectProfileToScreens() {
    PlayerData::Listeners listeners;
    listeners.levelUp = [](int newLevel) {
        if (wg::Current<MenuController>::Get()) {
            wg::Current<MenuController>::Get()->LevelUp(newLevel);
        } else {
            // No popup to present it, but the level's prize is the player's all the same.
            LevelUp::GrantPrize();
            wg::Log::Warning("Level-up prize granted without a popup");
        }
    };
    listeners.updateXPInfo = [] {
        if (UserController::Instance) UserController::Instance->UpdateXPInfo();
    };
    listeners.startCreateLockedEqLists = [] {
        if (UserController::Instance) UserController::Instance->StartCreateLockedEqLists();
    };
    listeners.setCoinLabel = [](const std::string&) {
        if (UserController::Instance) UserController::Instance->ShowCoinTotal();
    };
    PlayerData::SetListeners(std::move(listeners));
}
