// The two mystery draws. They live on the menu controller because both the store and the
// level-up prize hand them out, and both show the prize in the item-unlocked popup.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "game/characters/CustomizerController.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNames.h"
#include "game/menus/MenuController.h"
#include "game/menus/StoreController.h"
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

bool AnyLocked() {
    return std::any_of(PlayerData::LOCKED_EQ_LISTS.begin(), PlayerData::LOCKED_EQ_LISTS.end(),
                       [](const auto& list) { return list && !list->empty(); });
}

}  // namespace

MenuController::MysteryItem MenuController::DrawMysteryBox() {
    auto& lists = PlayerData::LOCKED_EQ_LISTS;
    // An entry the profile already owns means the lists fell out of step with it; drop it and
    // draw again, so that a paid box still grants a locked item when one is left.
    while (AnyLocked()) {
        // Every type that still has a locked item is equally likely, however many it has left.
        std::vector<int> types;
        for (int t = 0; t < kEquipmentTypeCount; ++t)
            if (lists[t] && !lists[t]->empty()) types.push_back(t);
        const int type = types[static_cast<size_t>(
            std::clamp(wg::Random::Range(0, static_cast<int>(types.size())), 0,
                       static_cast<int>(types.size()) - 1))];
        std::vector<int>& locked = *lists[type];
        const int position = std::clamp(wg::Random::Range(0, static_cast<int>(locked.size())), 0,
                                        static_cast<int>(locked.size()) - 1);
        const int index = locked[position];
        locked.erase(locked.begin() + position);
        if (PlayerData::IsEquipmentUnlocked(type, index)) {
            wg::Log::Error("This equipment has already been unlocked.");
            continue;
        }
        PlayerData::UnlockEquipment(type, index, 0);
        PlayerData::NEWLY_UNLOCKED_EQ[type].push_back(index);
        if (StoreController::Instance) StoreController::Instance->outfitHasBeenUnlocked = true;
        if (CurrentScene() == kCreatorScene && wg::Current<CustomizerController>::Get())
            wg::Current<CustomizerController>::Get()->UnlockEquipment(type, index);
        return {static_cast<Equipment>(type), index};
    }
    // Callers check first; a draw that cannot succeed must not spin.
    wg::Log::Error("No locked equipment left to draw.");
    return {};
}

std::optional<std::string> MenuController::DrawMysterySkin() {
    std::vector<std::string> skins = SkinSettings::ALL_SKINS;
    SkinSettings::Shuffle(skins);
    const auto& owned = PlayerData::UNLOCKED_SKINS;
    auto pick = std::find_if(skins.begin(), skins.end(), [&](const std::string& name) {
        return std::find(owned.begin(), owned.end(), name) == owned.end();
    });
    std::optional<std::string> won;
    if (pick == skins.end()) {
        wg::Log::Error("No skin found.");
    } else {
        won = *pick;
        PlayerData::UnlockSkin(*won, 0);
    }
    if (StoreController::Instance) StoreController::Instance->skinHasBeenUnlocked = true;
    return won;
}

void MenuController::ShowItemUnlocked(Equipment type, int index) {
    if (ItemUnlocked* popup = CreateItemUnlocked(itemUnlockedPrefab))
        popup->Init(static_cast<int>(type), index);
}

void MenuController::ShowItemUnlocked(const std::string& skinName) {
    if (ItemUnlocked* popup = CreateItemUnlocked(itemUnlockedPrefab)) popup->Init(skinName);
}

MenuController::MysteryItem MenuController::OpenMysteryBox(int /*price*/) {
    const MysteryItem won = DrawMysteryBox();
    if (won.type) ShowItemUnlocked(*won.type, *won.index);
    return won;
}

std::optional<std::string> MenuController::OpenMysterySkin(int /*price*/) {
    std::optional<std::string> won = DrawMysterySkin();
    if (won) ShowItemUnlocked(*won);
    return won;
}
