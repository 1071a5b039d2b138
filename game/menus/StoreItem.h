#pragma once
// What the store sells, as the code names it; DisplayName is the text the player reads on the
// item's card and in the purchase question.
#include <cstdint>
#include <string_view>

enum class StoreItem : uint8_t {
    MysteryBox,   // a random locked piece of clothing
    MysterySkin,  // a random locked animal skin
};

constexpr std::string_view DisplayName(StoreItem item) {
    switch (item) {
        case StoreItem::MysteryBox:
            return "Mystery Box";
        case StoreItem::MysterySkin:
            return "Mystery Skin";
    }
    return "";
}
