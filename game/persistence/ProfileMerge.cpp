/*
 * Builds the merged profile one key at a time: Merge collects the keys of all three sides, asks
 * RuleOf for each key's rule and passes the three values to the helper for that rule. For numbers,
 * records and skins, a missing value or one of the wrong type is first turned into 0, an empty
 * record or no skin, so the merging helpers need no null checks. Choice and unnamed keys skip that
 * step and carry a whole value over as it stands. The skin list spans several keys and is
 * therefore merged in one go, at the first of them.
 */
#include "game/persistence/ProfileMerge.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/core/Modes.h"
#include "game/core/PlayerData.h"
#include "game/core/PlayerSettings.h"
#include "game/progression/Records.h"

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast matters: std::isdigit is undefined for negative values, which a plain char can
        // hold.
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// Returns 64 bits so that sums and differences of three 32-bit values cannot overflow before
// Clamped narrows them.
std::int64_t IntOf(const SaveValue* value) {
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : 0;
}

// The floor must itself fit in 32 bits; both callers pass 0, giving a result from 0 to 2147483647.
std::int32_t Clamped(std::int64_t value, std::int64_t floor) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, floor, std::numeric_limits<std::int32_t>::max()));
}

std::string TextOf(const SaveValue* value) {
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
}

// Two missing values are the same, a missing and a present one are not. The index check keeps
// values of different types apart even when their texts match.
bool Same(const SaveValue* a, const SaveValue* b) {
    if (!a || !b) return a == b;
    return SaveValueToText(*a) == SaveValueToText(*b) && a->index() == b->index();
}

// The side that changed it; the local one when both did.
const SaveValue* Chosen(const SaveValue* base, const SaveValue* local, const SaveValue* cloud) {
    // With base 1, local 1 and cloud 2 this gives 2; with local 3 instead it gives 3. The result
    // is null when the chosen side lacks the key.
    return Same(local, base) ? cloud : local;
}

// ---- Records -------------------------------------------------------------------------------

template <class Record>
Record Decoded(const SaveValue* value) {
    Record record;
    if (value) Records::Decode(TextOf(value), record);  // unreadable: an empty record
    return record;
}

struct Recent {
    std::int64_t at;
    std::int32_t score;
    bool operator==(const Recent&) const = default;
};

std::vector<Recent> RecentOf(const ModeRecord& record) {
    std::vector<Recent> list;
    // A score without a matching time gets time 0, so it sorts ahead of later times and is among
    // the first to be dropped.
    for (std::size_t i = 0; i < record.recentScores.size(); ++i)
        list.push_back(
            {i < record.recentTimes.size() ? record.recentTimes[i] : 0, record.recentScores[i]});
    return list;
}

// `side`'s entries that the base does not hold (as a multiset: a score made twice counts twice).
std::vector<Recent> NewEntries(const std::vector<Recent>& side, std::vector<Recent> base) {
    // The base is taken by value because each match uses up one of its entries: a side holding the
    // same entry twice against a base holding it once yields one new entry.
    std::vector<Recent> added;
    for (const Recent& entry : side) {
        auto found = std::find(base.begin(), base.end(), entry);
        if (found != base.end()) {
            base.erase(found);
        } else {
            added.push_back(entry);
        }
    }
    return added;
}

// Base 10, local 13 and cloud 12 give 10 + 3 + 2 = 15. With no base, both sides count in full.
std::int32_t CounterOf(std::int64_t base, std::int64_t local, std::int64_t cloud) {
    return Clamped(base + (local - base) + (cloud - base), 0);
}

ModeRecord MergeModes(const ModeRecord& base, const ModeRecord& local, const ModeRecord& cloud) {
    ModeRecord merged;
    merged.games = CounterOf(base.games, local.games, cloud.games);
    merged.totalWords = CounterOf(base.totalWords, local.totalWords, cloud.totalWords);
    merged.bestScore = std::max(local.bestScore, cloud.bestScore);
    // Word and score come from the same side so that they stay a pair; a tie keeps the local one.
    const ModeRecord& bestWord = cloud.bestWordScore > local.bestWordScore ? cloud : local;
    merged.bestWord = bestWord.bestWord;
    merged.bestWordScore = bestWord.bestWordScore;
    merged.longestWord =
        cloud.longestWord.size() > local.longestWord.size() ? cloud.longestWord : local.longestWord;
    // The cloud's list as it stands, with the local side's new scores put in among them by time.
    std::vector<Recent> recent = RecentOf(cloud);
    // Local scores already in the base are not added again: the cloud either still holds them or
    // has let them go since.
    for (const Recent& entry : NewEntries(RecentOf(local), RecentOf(base)))
        recent.push_back(entry);
    // Being stable, the sort keeps the cloud's entries ahead of local ones with the same time.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const Recent& a, const Recent& b) { return a.at < b.at; });
    // The list is now oldest first, so skipping from the front keeps the latest RECENT_SCORES
    // entries.
    const std::size_t drop =
        recent.size() > ModeRecord::RECENT_SCORES ? recent.size() - ModeRecord::RECENT_SCORES : 0;
    for (std::size_t i = drop; i < recent.size(); ++i) {
        merged.recentScores.push_back(recent[i].score);
        merged.recentTimes.push_back(recent[i].at);
    }
    return merged;
}

DayStreak MergeStreaks(const DayStreak& local, const DayStreak& cloud) {
    // The run that reaches the later day goes on; on the same day, the longer one.
    DayStreak merged = local;
    if (cloud.lastDay > local.lastDay ||
        (cloud.lastDay == local.lastDay && cloud.current > local.current)) {
        merged = cloud;
    }
    // The surviving run is included so that the best is never below the current streak.
    merged.best = std::max({local.best, cloud.best, merged.current});
    return merged;
}

// ---- Skins ---------------------------------------------------------------------------------

std::string SlotKey(std::size_t n) {
    return PlayerData::UNLOCKED_SKIN_SLOT_KEY + std::to_string(n);
}

// Reads slots 0 to count - 1, passing over empty slots and repeats; a missing or negative count
// gives an empty list.
std::vector<std::string> SkinsOf(const SaveMap& side) {
    std::vector<std::string> skins;
    const std::int64_t count = IntOf(side.Find(PlayerData::UNLOCKED_SKINS_COUNT_KEY));
    for (std::int64_t n = 0; n < count; ++n) {
        const std::string skin = TextOf(side.Find(SlotKey(static_cast<std::size_t>(n))));
        if (!skin.empty() && std::find(skins.begin(), skins.end(), skin) == skins.end())
            skins.push_back(skin);
    }
    return skins;
}

// The cloud's skins in their slots, then the local side's others in their order.
void MergeSkins(const SaveMap& local, const SaveMap& cloud, SaveMap& merged) {
    // Cloud skins a, b and local skins b, c become slots a, b, c with a count of 3.
    std::vector<std::string> skins = SkinsOf(cloud);
    for (const std::string& skin : SkinsOf(local)) {
        if (std::find(skins.begin(), skins.end(), skin) == skins.end()) skins.push_back(skin);
    }
    if (skins.empty()) return;  // neither side has a list: nothing to derive
    for (std::size_t n = 0; n < skins.size(); ++n)
        merged.Set(SlotKey(n), skins[n]);
    merged.Set(PlayerData::UNLOCKED_SKINS_COUNT_KEY, static_cast<std::int32_t>(skins.size()));
}

}  // namespace

MergeRule ProfileMerge::RuleOf(std::string_view key) {
    // The longest matching name wins: "EquipmentSlot3" is a slot, not item "Slot3" of a type.
    const PlayerData::KeyRule* best = nullptr;
    for (const PlayerData::KeyRule& entry : PlayerData::MERGE_RULES) {
        // A numbered rule needs at least one digit after its name, since IsDigits rejects empty
        // text; the bare name does not match it.
        const bool matches =
            entry.numbered ? key.starts_with(entry.key) && IsDigits(key.substr(entry.key.size()))
                           : key == entry.key;
        if (matches && (!best || entry.key.size() > best->key.size())) best = &entry;
    }
    if (best) return best->rule;
    if (key == Records::STREAK_KEY) return Records::STREAK_RULE;
    if (PlayerSettings::Names(key)) return PlayerSettings::RULE;
    // Only a mode's own record: another key that happens to start the same way keeps the rule
    // of keys no rule names.
    const std::string_view prefix = Records::MODE_KEY_PREFIX;
    if (key.starts_with(prefix) && FindModeNamed(key.substr(prefix.size())))
        return Records::MODE_RULE;
    return MergeRule::Unnamed;
}

SaveMap ProfileMerge::Merge(const SaveMap& base, const SaveMap& local, const SaveMap& cloud) {
    std::vector<std::string> keys;
    // The base is walked too, so a key that both other sides have dropped still meets its rule: a
    // counter comes out as 0, a choice is left out.
    for (const SaveMap* side : {&cloud, &local, &base}) {
        for (const auto& [key, value] : *side) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
    }
    SaveMap merged;
    bool skins = false;
    for (const std::string& key : keys) {
        const SaveValue* b = base.Find(key);
        const SaveValue* l = local.Find(key);
        const SaveValue* c = cloud.Find(key);
        switch (RuleOf(key)) {
            case MergeRule::Counter:
                merged.Set(key, CounterOf(IntOf(b), IntOf(l), IntOf(c)));
                break;
            case MergeRule::Balance:
                // Both devices' earnings and both devices' spending count.
                merged.Set(key, Clamped(IntOf(l) + IntOf(c) - IntOf(b), 0));
                break;
            case MergeRule::Owned:
                // Only the number 1 means owned. The base is not consulted, so either side's
                // ownership is enough.
                merged.Set(key, static_cast<std::int32_t>(IntOf(l) == 1 || IntOf(c) == 1 ? 1 : 0));
                break;
            case MergeRule::SkinSlots:
                // The first skin key met merges the whole list; the flag makes the remaining slot
                // and count keys do nothing.
                if (!std::exchange(skins, true)) MergeSkins(local, cloud, merged);
                break;
            case MergeRule::ModeRecord:
                merged.Set(
                    key, Records::Encode(MergeModes(Decoded<ModeRecord>(b), Decoded<ModeRecord>(l),
                                                    Decoded<ModeRecord>(c))));
                break;
            case MergeRule::DayStreak:
                merged.Set(key, Records::Encode(
                                    MergeStreaks(Decoded<DayStreak>(l), Decoded<DayStreak>(c))));
                break;
            case MergeRule::CloudOnly:
                break;
            case MergeRule::Choice:
                if (const SaveValue* chosen = Chosen(b, l, c)) merged.Set(key, *chosen);
                break;
            case MergeRule::Unnamed:
                // The cloud's value unless only the local side changed it.
                if (const SaveValue* kept = Same(c, b) ? l : c) merged.Set(key, *kept);
                break;
        }
    }
    return merged;
}
