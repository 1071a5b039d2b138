#pragma once
// A profile value on its way to the cloud or the snapshot file: text, 32-bit integer or
// 32-bit float, each keeping its own type.
#include <cstdint>
#include <string>
#include <variant>

#include "game/core/OrderedMap.h"

using SaveValue = std::variant<std::string, std::int32_t, float>;
using SaveMap = OrderedMap<SaveValue>;
using TextMap = OrderedMap<std::string>;

// The text form the snapshot file stores: integers in decimal, floats in their shortest
// form that reads back to the same float ("0.5", "1e+10"), text unchanged.
std::string SaveValueToText(const SaveValue& value);
