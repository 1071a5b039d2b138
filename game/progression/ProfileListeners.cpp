/*
 * Hands the profile four callbacks that capture nothing and look up their screen's Instance when
 * they fire, so replacing a screen needs no reconnection and a notification with no screen alive
 * is dropped.
 */
#include "game/progression/ProfileListeners.h"

#include "game/core/PlayerData.h"
#include "game/menus/MenuController.h"
#include "game/progression/UserController.h"

void ConnectProfileToScreens() {
    PlayerData::Listeners listeners;
    listeners.levelUp = [](int newLevel) {
        if (MenuController::Instance) MenuController::Instance->LevelUp(newLevel);
    };
    listeners.updateXPInfo = [] {
        if (UserController::Instance) UserController::Instance->UpdateXPInfo();
    };
    listeners.startCreateLockedEqLists = [] {
        if (UserController::Instance) UserController::Instance->StartCreateLockedEqLists();
    };
    // The text argument is ignored: ShowCoinTotal reads the balance afresh.
    listeners.setCoinLabel = [](const std::string&) {
        if (UserController::Instance) UserController::Instance->ShowCoinTotal();
    };
    PlayerData::SetListeners(std::move(listeners));
}
