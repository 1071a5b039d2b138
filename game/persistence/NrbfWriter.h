#pragma once
// Writes a text dictionary as the record sequence a standard producer of the binary object
// format writes for a freshly built dictionary of text to text holding these entries.
#include <cstdint>
#include <vector>

#include "game/core/SaveValue.h"

namespace nrbf {

std::vector<std::uint8_t> WriteTextDictionary(const TextMap& map);

// The bucket count such a dictionary has after `count` additions (0 while it is empty): it
// is written as the dictionary's HashSize.
std::int32_t HashSizeAfterAdding(std::int32_t count);

}  // namespace nrbf
