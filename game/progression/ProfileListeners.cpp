#include "game/progression/ProfileListeners.h"

#include "engine/core/Log.h"
#include "game/core/PlayerData.h"
#include "game/menus/MenuController.h"
#include "game/progression/LevelUp.h"
#include "game/progression/UserController.h"

void ConnectProfileToScreens() {
    PlayerData::Listeners listeners;
    listeners.levelUp = [](int newLevel) {
        if (MenuController::Instance) {
            MenuController::Instance->LevelUp(newLevel);
        } else {
            // No popup to present it, but the level's prize is the player's all the same.
            LevelUp::GrantPrize();
            wg::Log::Warning("Level-up prize granted without a popup");
        }
    };
    listeners.updateXPInfo = [] {
        if (wg::Current<UserController>::Get()) wg::Current<UserController>::Get()->UpdateXPInfo();
    };
    listeners.startCreateLockedEqLists = [] {
        if (wg::Current<UserController>::Get()) wg::Current<UserController>::Get()->StartCreateLockedEqLists();
    };
    listeners.setCoinLabel = [](const std::string&) {
        if (wg::Current<UserController>::Get()) wg::Current<UserController>::Get()->ShowCoinTotal();
    };
    PlayerData::SetListeners(std::move(listeners));
}
