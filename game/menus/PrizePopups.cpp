// The store's prizes as the player sees them: drawn and granted by game/progression/Prizes,
// then shown in the item-unlocked popup, which the level-up prize uses too.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/menus/MenuController.h"
#include "game/progression/ItemUnlocked.h"

namespace {

// The item-unlocked popup, or none (logged) when its template is missing or broken.
ItemUnlocked* CreateItemUnlocked(const std::string& path) {
    if (path.empty()) {
        wg::Log::Error("Prize not shown: no item-unlocked template");
        return nullptr;
    }
    wg::GameObject* copy = wg::Instantiate(path);
    ItemUnlocked* popup = copy ? copy->GetComponent<ItemUnlocked>() : nullptr;
    if (!popup) {
        wg::Log::Error("Prize not shown: the item-unlocked template has no ItemUnlocked");
        if (copy) wg::Destroy(*copy);
    }
    return popup;
}

}  // namespace

void MenuController::ShowItemUnlocked(Equipment type, int index) {
    if (ItemUnlocked* popup = CreateItemUnlocked(itemUnlockedPrefab))
        popup->Init(static_cast<int>(type), index);
}

void MenuController::ShowItemUnlocked(const std::string& skinName) {
    if (ItemUnlocked* popup = CreateItemUnlocked(itemUnlockedPrefab)) popup->Init(skinName);
}

std::optional<prizes::Outfit> MenuController::OpenMysteryBox() {
    std::optional<prizes::Outfit> won = prizes::GrantOutfit();
    if (won) ShowItemUnlocked(won->type, won->index);
    return won;
}

std::optional<std::string> MenuController::OpenMysterySkin() {
    std::optional<std::string> won = prizes::GrantSkin();
    if (won) ShowItemUnlocked(*won);
    return won;
}
