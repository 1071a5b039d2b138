/*
 * Moves the open profile between the preference store and a SaveMap. Read builds a list of
 * candidate keys, some derived from values or counts held elsewhere, and keeps those the store has
 * a value for. Write goes the other way, using Same to skip entries that match the `current` map
 * it is given. It compares against that map and not the store, so `current` has to reflect what
 * the profile holds at that moment.
 */
#include "game/persistence/LocalProfile.h"

#include <algorithm>
#include <cstring>

#include "game/characters/SkeletonTools.h"
#include "game/core/Modes.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/persistence/ProfileMerge.h"
#include "game/progression/Records.h"

namespace {

// Clothing items are probed up to the catalogue's count, and at least this far, so that items
// of a catalogue not loaded yet (or grown since) are found too.
constexpr int kLeastItemsProbed = 64;

}  // namespace

// Types are compared first, so integer 1 and float 1.0 differ. Floats are compared by their bits,
// which also makes 0.0 and -0.0 different.
bool LocalProfile::Same(const SaveValue& a, const SaveValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::memcmp(x, &y, sizeof y) == 0;  // a NaN is unchanged, not different
    }
    return a == b;
}

SaveMap LocalProfile::Read(const std::vector<std::string>& alsoKeys) {
    std::vector<std::string> keys = {PlayerData::CURRENT_SKIN_KEY,
                                     PlayerData::CURRENT_SKIN_COLOR_KEY,
                                     PlayerData::COINS_KEY,
                                     PlayerData::XP_KEY,
                                     PlayerData::UNLOCKED_SKINS_COUNT_KEY,
                                     PlayerData::LAST_LOGGED_PLAYER_NAME_KEY,
                                     Records::STREAK_KEY};
    // The stored count decides which slot keys are probed: 3 gives slots 0 to 2, and zero or less
    // gives none.
    const int skins = Prefs::GetEncryptedInt(PlayerData::UNLOCKED_SKINS_COUNT_KEY);
    for (int n = 0; n < skins; ++n)
        keys.push_back(PlayerData::UNLOCKED_SKIN_SLOT_KEY + std::to_string(n));
    for (int t = 0; t < kEquipmentTypeCount; ++t) {
        keys.push_back(PlayerData::EQUIPMENT_SLOT_KEY + std::to_string(t));
        const int items = std::max(SkeletonTools::equipmentCounts[t], kLeastItemsProbed);
        // The key ends in type then item, so type 2, item 13 ends in "213".
        for (int i = 0; i < items; ++i)
            keys.push_back(PlayerData::EQUIPMENT_KEY + std::to_string(t) + std::to_string(i));
    }
    for (const ModeInfo& mode : kModes)
        keys.push_back(Records::ModeKey(mode.name));
    keys.insert(keys.end(), alsoKeys.begin(), alsoKeys.end());

    SaveMap values;
    for (const std::string& key : keys) {
        // `alsoKeys` may repeat a known key, so one already read is skipped. A key the store lacks
        // gets no entry, which keeps "absent" distinct from zero.
        if (values.Contains(key) || ProfileMerge::RuleOf(key) == MergeRule::CloudOnly) continue;
        if (auto value = Prefs::GetEncryptedValue(key)) values.Set(key, std::move(*value));
    }
    return values;
}

// Keys missing from `values` are left untouched, not erased. A key absent from `current`, or held
// there under another type, counts as changed and is written.
void LocalProfile::Write(const SaveMap& values, const SaveMap& current) {
    constexpr bool kNotQueued = false;
    for (const auto& [key, value] : values) {
        const SaveValue* now = current.Find(key);
        if (now && Same(*now, value)) continue;
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            Prefs::SetEncryptedInt(key, *number, kNotQueued);
        } else if (const auto* real = std::get_if<float>(&value)) {
            Prefs::SetEncryptedFloat(key, *real, kNotQueued);
        } else {
            Prefs::SetEncryptedString(key, std::get<std::string>(value), kNotQueued);
        }
    }
}
