#pragma once
// The clothing types; their values index every per-type array (outfits, counts, catalogues).
// The creator names its pages after them and keys its buttons by name plus index ("Hat3").
#include <array>
#include <string_view>

enum class Equipment : int {
    Shirt = 0,
    Pants = 1,
    Shoes = 2,
    Hat = 3,
    Eyepiece = 4,
    Accessory = 5
};

constexpr int kEquipmentTypeCount = 6;
constexpr std::array<std::string_view, kEquipmentTypeCount> kEquipmentNames = {
    "Shirt", "Pants", "Shoes", "Hat", "Eyepiece", "Accessory"};

constexpr std::string_view EquipmentName(Equipment type) {
    return kEquipmentNames[static_cast<int>(type)];
}
