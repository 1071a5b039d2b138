#include "game/progression/ProfileListeners.h"

#include "engine/core/Log.h"
#include "game/core/PlayerData.h"
#include "game/core/PlayerNotices.h"
#include "game/progression/LevelUp.h"
#include "game/progression/UserController.h"

void ConnectProfileToScreens() {
    PlayerData::Listeners listeners;
    listeners.levelUp = [](int newLevel) {
        // Granted first, within the caller's save; the popup only presents it. Without a popup
        // the level's prize is the player's all the same.
        const LevelUp::Prize prize = LevelUp::GrantPrize();
        if (!Installed<PlayerNotices>::Get().ShowLevelUp(newLevel, prize))
            wg::Log::Warning("Level-up prize granted without a popup");
    };
    listeners.updateXPInfo = [] {
        if (UserController* bar = wg::Current<UserController>::Get()) bar->UpdateXPInfo();
    };
    listeners.startCreateLockedEqLists = [] {
        if (UserController* bar = wg::Current<UserController>::Get()) bar->StartCreateLockedEqLists();
    };
    listeners.setCoinLabel = [](const std::string&) {
        if (UserController* bar = wg::Current<UserController>::Get()) bar->ShowCoinTotal();
    };
    PlayerData::SetListeners(std::move(listeners));
}
