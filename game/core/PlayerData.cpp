/*
 * Reads and writes the player's profile through Prefs, and keeps in static fields what is derived
 * from it, such as the level, the progress towards the next one and the list of unlocked skins.
 * SetupInitialDataValues picks the profile identifier and fills a new profile; StartPlayingGame
 * then rebuilds the derived state and informs the listeners. While _isSyncing is set, a higher
 * level found in the profile is not announced as a level-up. Volumes go to DeviceSettings instead.
 */
#include "game/core/PlayerData.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/DeviceSettings.h"
#include "game/core/PlayerComfort.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Prefs.h"

namespace {

// Adds in 64 bits and clamps to the 32-bit range, so a total stops at 2147483647 instead of
// wrapping round to a negative one.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string SkinSlotKey(int n) {
    return PlayerData::UNLOCKED_SKIN_SLOT_KEY + std::to_string(n);
}

std::string EquipmentSlotKey(int type) {
    return PlayerData::EQUIPMENT_SLOT_KEY + std::to_string(type);
}

// Type and index are joined without a separator: type 3, index 12 ends in "312". Keys stay
// distinct as long as the type is a single digit.
std::string EquipmentKey(int type, int index) {
    return PlayerData::EQUIPMENT_KEY + std::to_string(type) + std::to_string(index);
}

}  // namespace

void PlayerData::SetListeners(Listeners listeners) {
    listeners_ = std::move(listeners);
}

// Puts the static fields back to their start values; the stored profile and the listeners stay as
// they are.
void PlayerData::ResetSession() {
    IS_INITIALIZED = false;
    PlayerComfort::Reload();
    ID = "ap_";
    PLAYER_LEVEL = 1;
    PLAYER_LEVEL_PERCENT = 0.0f;
    TEMP_XP_MULTIPLIER = 1.0f;
    TEMP_COIN_MULTIPLIER = 1.0f;
    NEWLY_UNLOCKED_EQ = {};
    LOCKED_EQ_LISTS = {};
    UNLOCKED_SKINS.clear();
    NUM_EQUIPMENT_TYPES = 0;
    _isSyncing = false;
}

void PlayerData::SetupInitialDataValues() {
    // The player data identifier wins over the last logged one; with neither stored, ID keeps the
    // value it had.
    if (Prefs::HasUnprefixedEncryptedKey(PLAYER_DATA_ID_KEY)) {
        ID = Prefs::GetUnprefixedEncryptedString(PLAYER_DATA_ID_KEY);
    } else if (Prefs::HasUnprefixedEncryptedKey(LAST_LOGGED_ID_KEY)) {
        ID = Prefs::GetUnprefixedEncryptedString(LAST_LOGGED_ID_KEY);
    }
    CreateFirstLaunchValuesIfMissing();
}

void PlayerData::CreateFirstLaunchValuesIfMissing() {
    // The marker's key contains the ID, so each profile is filled on its own first launch and
    // later calls leave its progress alone.
    if (Prefs::HasKey(ID + HAS_DATA_KEY)) {
        return;
    }
    Prefs::SetInt(ID + HAS_DATA_KEY, 1);
    // The volumes belong to the device: a profile opened for another account keeps them.
    for (const char* volume : {MUSIC_VOLUME_KEY, SOUND_VOLUME_KEY}) {
        // The fallback of -1 tells a missing volume from one set to 0, so a muted device is not
        // turned up to full.
        if (DeviceSettings::GetFloat(volume, -1.0f) < 0.0f) DeviceSettings::SetFloat(volume, 1.0f);
    }
    // Start-up values are not progress: queued for the cloud they would look like a change
    // of the player's. The cloud synchronisation counts from them instead.
    for (const auto& [key, value] : FirstLaunchValues()) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            Prefs::SetEncryptedString(key, *text, false);
        } else {
            Prefs::SetEncryptedInt(key, std::get<std::int32_t>(value), false);
        }
    }
}

SaveMap PlayerData::FirstLaunchValues() {
    SaveMap values;
    values.Set(CURRENT_SKIN_KEY, std::string("Bunny_F"));
    values.Set(SkinSlotKey(0), std::string("Bunny_F"));
    values.Set(SkinSlotKey(1), std::string("Bunny_M"));
    values.Set(COINS_KEY, 0);
    values.Set(UNLOCKED_SKINS_COUNT_KEY, 2);
    values.Set(CURRENT_SKIN_COLOR_KEY, 0);
    values.Set(XP_KEY, 0);
    // NUM_EQUIPMENT_TYPES must be set before this runs: at 0, its value after ResetSession, no
    // equipment slot gets a start value.
    for (int t = 0; t < NUM_EQUIPMENT_TYPES; ++t) {
        values.Set(EquipmentSlotKey(t), -1);
    }
    return values;
}

void PlayerData::CreateUnlockedSkinList() {
    // Cleared first, because a profile refresh runs this again and would otherwise list every skin
    // twice.
    UNLOCKED_SKINS.clear();
    for (int n = 0; n < Prefs::GetEncryptedInt(UNLOCKED_SKINS_COUNT_KEY); ++n) {
        UNLOCKED_SKINS.push_back(Prefs::GetEncryptedString(SkinSlotKey(n)));
    }
}

void PlayerData::StartPlayingGame(bool isGuest) {
    // While this is false PlayerComfort does not go to the profile, and answers with what it last
    // read or its defaults.
    IS_INITIALIZED = false;
    if (isGuest) {
        ID = BASE_ID;
        // A guest profile opened for the first time gets the same first-launch values as any
        // other, so that it always has a skin to show; the identifier stays the guest's.
        CreateFirstLaunchValuesIfMissing();
    }
    // PLAYER_LEVEL may still be 1 here while the stored XP is worth level 7; without the flag,
    // loading would fire levelUp.
    _isSyncing = true;
    RefreshFromProfile();
    wg::Log::Info(std::string(isGuest ? "The guest" : "The player") + " plays with " +
                  std::to_string(GetCoinTotal()) + " coins");
    _isSyncing = false;
    IS_INITIALIZED = true;
}

void PlayerData::RefreshFromProfile() {
    PlayerSettings::ProfileReloaded();
    if (listeners_.startCreateLockedEqLists) {
        listeners_.startCreateLockedEqLists();
    }
    CreateUnlockedSkinList();
    CalculateXPLevel();
    if (listeners_.setCoinLabel) {
        listeners_.setCoinLabel(std::to_string(GetCoinTotal()));
    }
}

void PlayerData::ReloadOpenProfile() {
    // The identifier is the same after a reload, so PlayerComfort would go on using its cached
    // values unless told to forget them.
    PlayerComfort::Reload();
    const bool initialized = IS_INITIALIZED;
    // The old flag is put back afterwards rather than cleared, so a reload in the middle of a sync
    // does not end it.
    const bool syncing = std::exchange(_isSyncing, true);
    RefreshFromProfile();
    _isSyncing = syncing;
    IS_INITIALIZED = initialized;
}

void PlayerData::DeleteAllData() {
    Prefs::DeleteAll();
    wg::Log::Warning("All Local Data Has Been Deleted.");
}

std::int32_t PlayerData::GetCoinTotal() {
    return Prefs::GetEncryptedInt(COINS_KEY);
}

std::int32_t PlayerData::AddCoins(std::int32_t amount) {
    const std::int32_t balance = SaturatingAdd(GetCoinTotal(), amount);
    Prefs::SetEncryptedInt(COINS_KEY, balance);
    return balance;
}

std::int32_t PlayerData::DeductLocalCoins(std::int32_t amount) {
    // Widened before the minus sign, since the lowest 32-bit value has no positive counterpart in
    // 32 bits. The balance is not held at zero: 50 taken from 30 stores -20, so callers check the
    // price beforehand.
    const std::int32_t balance = SaturatingAdd(GetCoinTotal(), -static_cast<std::int64_t>(amount));
    // Logged before the save that carries it: a record of every spend, even of a run killed
    // right after, to set against the cloud's balance.
    wg::Log::Info("Coins spent: " + std::to_string(amount) + ", balance " +
                  std::to_string(balance));
    Prefs::SetEncryptedInt(COINS_KEY, balance);
    return balance;
}

std::int32_t PlayerData::GetXPTotal() {
    return Prefs::GetEncryptedInt(XP_KEY);
}

// Returns whether the level rose. From kPlayLevelCap on, XP is still stored, but the level is not
// recalculated and no listener is called.
bool PlayerData::AddXP(std::int32_t amount) {
    Prefs::SetEncryptedInt(XP_KEY, SaturatingAdd(GetXPTotal(), amount));
    if (PLAYER_LEVEL >= kPlayLevelCap) {
        return false;
    }
    const int before = PLAYER_LEVEL;
    return CalculateXPLevel() > before;
}

// Total XP needed to reach a level: 100 for level 2, 225 for level 3, 2500 for level 10. Level 1
// is the exception at 0, so that a new player's progress starts from nothing.
std::int32_t PlayerData::LevelThreshold(int level) {
    return level <= 1 ? 0 : 25 * level * level;
}

// Derives the level from total XP. With 160 XP the loop passes 100 and stops before 225, giving
// level 2 and progress (160 - 100) / 125 = 0.48, a fraction rather than a percentage.
int PlayerData::CalculateXPLevel() {
    const std::int32_t xp = GetXPTotal();
    const int old = PLAYER_LEVEL;
    int level = 1;
    while (level < kMaxLevel && xp >= LevelThreshold(level + 1)) {
        ++level;
    }
    // The last level has no next threshold to measure against, so progress is the ratio to its
    // own, 1 or more.
    if (level == kMaxLevel) {
        PLAYER_LEVEL_PERCENT =
            static_cast<float>(xp) / static_cast<float>(LevelThreshold(kMaxLevel));
    } else {
        const auto start = static_cast<float>(LevelThreshold(level));
        const auto end = static_cast<float>(LevelThreshold(level + 1));
        PLAYER_LEVEL_PERCENT = (static_cast<float>(xp) - start) / (end - start);
    }
    // Has to follow both branches, as it overrides whichever progress they set.
    if (level == kPlayLevelCap) {
        PLAYER_LEVEL_PERCENT = 0.0f;
    }
    // Stored before the listeners run, so they read the new level. Several levels gained at once
    // give a single levelUp call with the final one.
    PLAYER_LEVEL = level;
    if (level > old && !_isSyncing && listeners_.levelUp) {
        listeners_.levelUp(level);
    }
    if (listeners_.updateXPInfo) {
        listeners_.updateXPInfo();
    }
    return PLAYER_LEVEL;
}

std::string PlayerData::GetCurrentSkinName() {
    return Prefs::GetEncryptedString(CURRENT_SKIN_KEY);
}

std::int32_t PlayerData::GetCurrentSkinColorIndex() {
    return Prefs::GetEncryptedInt(CURRENT_SKIN_COLOR_KEY);
}

void PlayerData::SetCurrentSkinName(const std::string& skinName, std::int32_t skinColorIndex) {
    Prefs::SetEncryptedString(CURRENT_SKIN_KEY, skinName);
    Prefs::SetEncryptedInt(CURRENT_SKIN_COLOR_KEY, skinColorIndex);
}

void PlayerData::UnlockSkin(const std::string& skinName, int /*price: the store charges*/) {
    const std::int32_t n = Prefs::GetEncryptedInt(UNLOCKED_SKINS_COUNT_KEY);
    // The count is also the first free slot: with 2 skins, slots 0 and 1 are taken and the new
    // name goes to slot 2. The count is raised last, so it never covers a slot not yet written.
    Prefs::SetEncryptedString(SkinSlotKey(n), skinName);
    UNLOCKED_SKINS.push_back(skinName);
    Prefs::SetEncryptedInt(UNLOCKED_SKINS_COUNT_KEY, n + 1);
}

std::vector<int> PlayerData::GetEquipment() {
    std::vector<int> equipment;
    for (int t = 0; t < NUM_EQUIPMENT_TYPES; ++t) {
        equipment.push_back(Prefs::GetEncryptedInt(EquipmentSlotKey(t)));
    }
    return equipment;
}

void PlayerData::SetEquipment(std::span<const int> equipment) {
    if (equipment.size() < static_cast<std::size_t>(NUM_EQUIPMENT_TYPES)) {
        wg::Log::Error("SetEquipment needs one item per clothing type; got " +
                       std::to_string(equipment.size()));
    }
    // A short list is logged but still applied: with 6 types, 4 items set types 0 to 3 and leave 4
    // and 5 unchanged. Surplus items are ignored. The max keeps a negative count from becoming a
    // huge unsigned one.
    const std::size_t count =
        std::min(equipment.size(), static_cast<std::size_t>(std::max(NUM_EQUIPMENT_TYPES, 0)));
    for (std::size_t t = 0; t < count; ++t) {
        Prefs::SetEncryptedInt(EquipmentSlotKey(static_cast<int>(t)), equipment[t]);
    }
}

bool PlayerData::IsEquipmentUnlocked(Equipment type, int index) {
    return IsEquipmentUnlocked(static_cast<int>(type), index);
}

bool PlayerData::IsEquipmentUnlocked(int typeInt, int index) {
    const std::string key = EquipmentKey(typeInt, index);
    // A missing key means locked, and so does any stored value other than 1.
    return Prefs::HasEncryptedKey(key) && Prefs::GetEncryptedInt(key) == 1;
}

void PlayerData::UnlockEquipment(int typeInt, int index, int /*price: the store charges*/) {
    Prefs::SetEncryptedInt(EquipmentKey(typeInt, index), 1);
}

bool PlayerData::IsAllEquipmentUnlocked() {
    // Lists not built yet cannot vouch for anything.
    return std::all_of(LOCKED_EQ_LISTS.begin(), LOCKED_EQ_LISTS.end(),
                       [](const auto& list) { return list.has_value() && list->empty(); });
}

// A volume never stored reads as 0, which is why CreateFirstLaunchValuesIfMissing sets both to 1.
float PlayerData::GetVolume(bool isMusic) {
    return DeviceSettings::GetFloat(isMusic ? MUSIC_VOLUME_KEY : SOUND_VOLUME_KEY);
}

// Marks the settings as changed; DeviceSettings::Save has to follow for the new volume to reach
// the file.
void PlayerData::SetVolume(bool isMusic, float value) {
    DeviceSettings::SetFloat(isMusic ? MUSIC_VOLUME_KEY : SOUND_VOLUME_KEY, value);
}

std::string PlayerData::GetLastLoggedPlayerName() {
    return Prefs::GetEncryptedString(LAST_LOGGED_PLAYER_NAME_KEY);
}
