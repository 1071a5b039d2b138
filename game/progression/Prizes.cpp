/*
 * Draws outfits and skins the player does not yet own and writes prizes to the profile.
 * GrantOutfit and GrantSkin feed the profile's data and the game's generators into DrawOutfit and
 * DrawSkin, then pass a successful result to Grant, which changes the profile and announces the
 * prize. An outfit draw also consumes an entry of the locked lists, while a skin draw works on its
 * own copy.
 */
#include "game/progression/Prizes.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/characters/SkinSettings.h"
#include "game/core/PlayerData.h"

namespace prizes {

namespace {

// A position in [0, size), whatever a scripted source answers.
size_t Pick(wg::RandomSource& random, size_t size) {
    // `size` must be at least 1, as clamp needs 0 <= last. With size 5, an answer of 5 becomes 4
    // and -2 becomes 0.
    const int last = static_cast<int>(size) - 1;
    return static_cast<size_t>(std::clamp(random.Range(0, static_cast<int>(size)), 0, last));
}

}  // namespace

std::optional<Outfit> DrawOutfit(LockedLists& locked, const OwnsOutfit& owns,
                                 wg::RandomSource& random) {
    for (;;) {
        std::vector<int> types;
        for (int t = 0; t < kEquipmentTypeCount; ++t)
            if (locked[t] && !locked[t]->empty()) types.push_back(t);
        if (types.empty()) break;
        const int type = types[Pick(random, types.size())];
        std::vector<int>& list = *locked[type];
        const size_t position = Pick(random, list.size());
        const int index = list[position];
        // Erased before the ownership check, so an owned entry cannot come up again and each
        // repeated pass has one entry fewer, which ends the loop.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
        if (owns && owns(type, index)) {
            wg::Log::Error("This equipment has already been unlocked.");
            continue;
        }
        return Outfit{static_cast<Equipment>(type), index};
    }
    // Callers check first; a draw that cannot succeed must not spin.
    wg::Log::Error("No locked equipment left to draw.");
    return std::nullopt;
}

// `skins` is taken by value because the shuffle reorders it; GrantSkin passes the shared
// ALL_SKINS.
std::optional<std::string> DrawSkin(std::vector<std::string> skins,
                                    const std::vector<std::string>& owned, std::mt19937& random) {
    SkinSettings::Shuffle(skins, random);
    auto pick = std::find_if(skins.begin(), skins.end(), [&](const std::string& name) {
        return std::find(owned.begin(), owned.end(), name) == owned.end();
    });
    if (pick == skins.end()) {
        wg::Log::Error("No skin found.");
        return std::nullopt;
    }
    return *pick;
}

bool OwnsAllSkins() {
    // Counting through a set makes a name stored twice count once: A, A, B gives 2.
    const auto distinct = [](const std::vector<std::string>& names) {
        return std::set<std::string>(names.begin(), names.end()).size();
    };
    return distinct(SkinSettings::ALL_SKINS) == distinct(PlayerData::UNLOCKED_SKINS);
}

void Grant(const GrantedPrize& prize) {
    if (prize.type) {
        const int type = static_cast<int>(*prize.type);
        PlayerData::UnlockEquipment(type, prize.index, 0);
        PlayerData::NEWLY_UNLOCKED_EQ[type].push_back(prize.index);
    }
    if (prize.skin) PlayerData::UnlockSkin(*prize.skin, 0);
    if (prize.coins > 0) PlayerData::AddCoins(prize.coins);
    // Told last, so listeners find the profile already holding the prize.
    PRIZE_GRANTED.Invoke(prize);
}

std::optional<Outfit> GrantOutfit() {
    std::optional<Outfit> won = DrawOutfit(
        PlayerData::LOCKED_EQ_LISTS,
        [](int type, int index) { return PlayerData::IsEquipmentUnlocked(type, index); },
        wg::Random::Source());
    if (won) Grant({.type = won->type, .index = won->index});
    return won;
}

std::optional<std::string> GrantSkin() {
    std::optional<std::string> won =
        DrawSkin(SkinSettings::ALL_SKINS, PlayerData::UNLOCKED_SKINS, SkinSettings::Generator());
    if (won) Grant({.skin = won});
    return won;
}

}  // namespace prizes
