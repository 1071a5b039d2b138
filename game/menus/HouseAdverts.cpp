/*
 * Holds the fixed table of house adverts and deals them out in a circle, starting from the first
 * entry each time the program runs.
 */
#include "game/menus/HouseAdverts.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array kAdverts{
    HouseAdvert{"advert_rapidfire", "Rapid Fire",
                "18 seconds on the clock, and each word adds 3 more.",
                "Find it on the level select"},
    HouseAdvert{"advert_daily", "The Daily Word",
                "The longest round: 90 seconds on the clock. How many words can you find?",
                "Find it on the level select: Daily Word"},
    HouseAdvert{"advert_combos", "Combos", "Keep the words coming and your score multiplies.",
                "Find it on the level select"},
    HouseAdvert{"advert_creator", "Dress Your Animal",
                "Shirts, hats, glasses and colours: make your character your own.",
                "Find it at the end of every round: Dress Up"},
};

}  // namespace

std::span<const HouseAdvert> HouseAdverts() {
    return kAdverts;
}

const HouseAdvert& NextHouseAdvert() {
    static size_t next = 0;
    const HouseAdvert& advert = kAdverts[next];
    // With four entries the index runs 0, 1, 2, 3 and back to 0; the remainder keeps it in range
    // if the table grows.
    next = (next + 1) % kAdverts.size();
    return advert;
}
