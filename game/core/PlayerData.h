#pragma once
// The open player profile: which profile is open, coins, experience and level, unlocked and
// worn skins, clothing worn and unlocked, and the two volume settings. Everything persists
// through Prefs; a few derived lists are kept in memory.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Equipment.h"
#include "game/core/MergeRule.h"
#include "game/core/SaveValue.h"

class PlayerData {
public:
    static constexpr int kMaxLevel = 499;
    // During play the level stops here and its bar stays empty.
    static constexpr int kPlayLevelCap = 99;

    // Where the profile reaches the level-up popup and the status bar. Those components
    // install these when they come up; until then the calls go nowhere.
    struct Listeners {
        std::function<void(int newLevel)> levelUp;
        std::function<void()> updateXPInfo;
        std::function<void()> startCreateLockedEqLists;
        std::function<void(const std::string& text)> setCoinLabel;
    };

    // Preference keys, each with the rule by which two devices' changes to it are merged.
    // Prefixed with the profile identifier in the encrypted store unless noted.
    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";     // device settings
    static constexpr const char* SOUND_VOLUME_KEY = "SoundVolume";     // device settings
    static constexpr const char* HAS_DATA_KEY = "HasData";             // plain, after the ID
    static constexpr const char* PLAYER_DATA_ID_KEY = "playerDataId";  // encrypted, unprefixed
    static constexpr const char* LAST_LOGGED_ID_KEY = "LastLoggedID";  // encrypted, unprefixed
    static constexpr const char* APPLE_USER_ID_KEY = "AppleUserId";    // plain
    static constexpr const char* CURRENT_SKIN_KEY = "CurrentSkin";
    static constexpr const char* CURRENT_SKIN_COLOR_KEY = "CurrentSkinColorIndex";
    static constexpr const char* UNLOCKED_SKINS_COUNT_KEY = "UnlockedSkinsCount";
    static constexpr const char* UNLOCKED_SKIN_SLOT_KEY = "UnlockedSkinSlot";  // + n
    static constexpr const char* COINS_KEY = "Coins";
    static constexpr const char* XP_KEY = "XP";
    static constexpr const char* EQUIPMENT_SLOT_KEY = "EquipmentSlot";  // + type
    static constexpr const char* EQUIPMENT_KEY = "Equipment";           // + type + item
    static constexpr const char* LAST_LOGGED_PLAYER_NAME_KEY = "LastLoggedPlayerName";
    // The comfort settings (PlayerComfort): the text size in percent, reduced motion 0 or 1.
    static constexpr const char* TEXT_SIZE_KEY = "TextSize";
    static constexpr const char* REDUCED_MOTION_KEY = "ReducedMotion";

    struct KeyRule {
        std::string_view key;
        bool numbered;  // the key is followed by decimal digits (a slot, a type and item)
        MergeRule rule;
    };
    static constexpr KeyRule MERGE_RULES[] = {
        {CURRENT_SKIN_KEY, false, MergeRule::Choice},
        {CURRENT_SKIN_COLOR_KEY, false, MergeRule::Choice},
        {UNLOCKED_SKINS_COUNT_KEY, false, MergeRule::SkinSlots},
        {UNLOCKED_SKIN_SLOT_KEY, true, MergeRule::SkinSlots},
        {COINS_KEY, false, MergeRule::Balance},
        {XP_KEY, false, MergeRule::Counter},
        {EQUIPMENT_SLOT_KEY, true, MergeRule::Choice},  // the item worn of each type
        {EQUIPMENT_KEY, true, MergeRule::Owned},
        {LAST_LOGGED_PLAYER_NAME_KEY, false, MergeRule::Choice},
        {TEXT_SIZE_KEY, false, MergeRule::Choice},
        {REDUCED_MOTION_KEY, false, MergeRule::Choice},
        // Written only by the server or the first backup of a cloud profile.
        {PLAYER_DATA_ID_KEY, false, MergeRule::CloudOnly},
        {"ForceRefresh", false, MergeRule::CloudOnly},
        {"timestamp", false, MergeRule::CloudOnly},
    };

    static inline bool IS_INITIALIZED = false;
    static inline const std::string BASE_ID = "player_";
    static inline std::string ID = "ap_";
    static inline int PLAYER_LEVEL = 1;
    static inline float PLAYER_LEVEL_PERCENT = 0.0f;
    static inline float TEMP_XP_MULTIPLIER = 1.0f;
    static inline float TEMP_COIN_MULTIPLIER = 1.0f;
    static inline std::array<std::vector<int>, kEquipmentTypeCount> NEWLY_UNLOCKED_EQ{};
    // Built by the status bar; a place stays empty until its list is built.
    static inline std::array<std::optional<std::vector<int>>, kEquipmentTypeCount>
        LOCKED_EQ_LISTS{};
    static inline std::vector<std::string> UNLOCKED_SKINS{};
    static inline int NUM_EQUIPMENT_TYPES = 0;

    static void SetListeners(Listeners listeners);
    // Back to the values of a fresh process (tests that open profiles start from here);
    // listeners stay as they are.
    static void ResetSession();

    // Profile set-up.
    static void SetupInitialDataValues();
    // The values a profile starts with, under their unprefixed keys: what a device that has
    // never synced with an account counts its own progress from.
    static SaveMap FirstLaunchValues();
    // Rebuilds what is derived from the stored profile (skins, level, coin label) after the
    // cloud synchronisation wrote into it, announcing no level-up.
    static void ReloadOpenProfile();
    static void CreateUnlockedSkinList();
    static void StartPlayingGame(bool isGuest);
    static void DeleteAllData();

    // Coins. Balances saturate at the 32-bit limits rather than wrap.
    static std::int32_t GetCoinTotal();
    static std::int32_t AddCoins(std::int32_t amount);
    static std::int32_t DeductLocalCoins(std::int32_t amount);

    // Experience and level.
    static std::int32_t GetXPTotal();
    static bool AddXP(std::int32_t amount);
    static int CalculateXPLevel();
    // Experience at which `level` starts (0 for level 1), for levels 1 to kMaxLevel.
    static std::int32_t LevelThreshold(int level);

    // Skins.
    static std::string GetCurrentSkinName();
    static std::int32_t GetCurrentSkinColorIndex();
    static void SetCurrentSkinName(const std::string& skinName, std::int32_t skinColorIndex);
    static void UnlockSkin(const std::string& skinName, int price);

    // Clothing, by equipment type (or its number, 0 to 5) and item index.
    static std::vector<int> GetEquipment();
    static void SetEquipment(std::span<const int> equipment);
    static bool IsEquipmentUnlocked(Equipment type, int index);
    static bool IsEquipmentUnlocked(int typeInt, int index);
    static void UnlockEquipment(int typeInt, int index, int price);
    static bool IsAllEquipmentUnlocked();

    // Volumes, one setting per device in the plain store.
    static float GetVolume(bool isMusic);
    static void SetVolume(bool isMusic, float value);

    static std::string GetLastLoggedPlayerName();

private:
    static void CreateFirstLaunchValuesIfMissing();
    // The lists, level and coin label made again from the open profile's stored values.
    static void RefreshFromProfile();

    static inline bool _isSyncing = false;
    static inline Listeners listeners_;
};
