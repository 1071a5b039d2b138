/*
 * Keeps the house adverts in a constant table and deals them out in a circle. Both functions
 * return references into that static table, so a caller may hold on to them without copying.
 */
#include "game/menus/HouseAdverts.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array kAdverts{
    HouseAdvert{"advert_rapidfire", "Rapid Fire",
                "18 seconds on the clock, and every word you find adds 3 more.",
                "Pick it on the level select"},
    HouseAdvert{"advert_daily", "The Daily Word",
                "One new start word every day. How many words can you find in it?",
                "The Daily Word button on the level select"},
    HouseAdvert{"advert_combos", "Combos", "Keep the words coming and your score multiplies.",
                "Pick it on the level select"},
    HouseAdvert{"advert_creator", "Dress Your Animal",
                "Shirts, hats, glasses and colours: make your character your own.",
                "Dress Up, at the end of every round"},
};

}  // namespace

std::span<const HouseAdvert> HouseAdverts() {
    return kAdverts;
}

const HouseAdvert& NextHouseAdvert() {
    // One counter serves every caller: with four adverts it runs 0, 1, 2, 3, 0, and begins at 0
    // again in each run.
    static size_t next = 0;
    const HouseAdvert& advert = kAdverts[next];
    next = (next + 1) % kAdverts.size();
    return advert;
}
