#pragma once
// The templates of the level-up popup ("Prefabs/LevelUpPrefab") and the item-unlocked popup
// ("Prefabs/ItemUnlockedPrefab"): each brings its own canvas above the menus.
namespace scenekit {

void RegisterRewardTemplates();

}  // namespace scenekit
