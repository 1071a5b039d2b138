#pragma once
// The prizes the store and the level-up hand out. The draws are pure: the locked lists, what is
// owned and the random source come in, and only the lists they are given change. Grant then
// makes a prize the player's in the profile (the caller saves) and tells PRIZE_GRANTED.
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/core/Equipment.h"
#include "game/core/PrizeGranted.h"

namespace wg {
class RandomSource;
}

namespace prizes {

struct Outfit {
    Equipment type;
    int index;
    bool operator==(const Outfit&) const = default;
};

using LockedLists = std::array<std::optional<std::vector<int>>, kEquipmentTypeCount>;
using OwnsOutfit = std::function<bool(int type, int index)>;

// A locked piece of clothing, taken off its list: every type that still has one is equally
// likely, however many it has left, then every piece of that type. An entry already owned
// means the lists fell out of step with the profile: it is dropped (logged) and the draw goes
// on, so that a paid draw still finds a locked piece when one is left. None once all are empty.
std::optional<Outfit> DrawOutfit(LockedLists& locked, const OwnsOutfit& owns,
                                 wg::RandomSource& random);
// An animal skin of `skins` not in `owned`, the skins shuffled with `random`; none (logged)
// when every one is owned.
std::optional<std::string> DrawSkin(std::vector<std::string> skins,
                                    const std::vector<std::string>& owned, std::mt19937& random);

// Every skin owned: the distinct names of the profile's skins cover all the skins.
bool OwnsAllSkins();

// Writes the prize to the profile (clothing: owned and marked new; a skin: owned; coins: added)
// and tells PRIZE_GRANTED. The caller saves.
void Grant(const GrantedPrize& prize);

// The profile's own draws, granted: from its locked lists with the game's random source, and
// from the skin registry with its generator.
std::optional<Outfit> GrantOutfit();
std::optional<std::string> GrantSkin();

}  // namespace prizes
