// The store's prizes as the player sees them: drawn and granted by game/progression/Prizes,
// then shown in the item-unlocked popup.
#include "game/menus/MenuController.h"
#include "game/progression/ItemUnlocked.h"

std::optional<prizes::Outfit> MenuController::OpenMysteryBox() {
    std::optional<prizes::Outfit> won = prizes::GrantOutfit();
    if (won) ItemUnlocked::Show(won->type, won->index);
    return won;
}

std::optional<std::string> MenuController::OpenMysterySkin() {
    std::optional<std::string> won = prizes::GrantSkin();
    if (won) ItemUnlocked::Show(*won);
    return won;
}
