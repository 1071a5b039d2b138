#pragma once
// What the desktop advert networks serve: house adverts for the game's own features, each with
// its picture in the atlas "Sprites/Adverts". They take turns, one after the other.
#include <span>
#include <string_view>

struct HouseAdvert {
    std::string_view sprite;    // in "Sprites/Adverts"
    std::string_view headline;  // short, upper-cased on screen
    std::string_view body;      // one or two lines
    std::string_view where;     // where the player finds it
};

std::span<const HouseAdvert> HouseAdverts();
// The next advert in turn.
const HouseAdvert& NextHouseAdvert();
