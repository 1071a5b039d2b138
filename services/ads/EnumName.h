#pragma once
// The name of an enumerator, from a table of names in the order the enumeration declares them
// (its values counting up from 0); "Unknown" for a value outside the table.
#include <cstddef>

namespace wg::services::ads {

template <class Enum, std::size_t N>
const char* EnumName(Enum value, const char* const (&names)[N]) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : "Unknown";
}

}  // namespace wg::services::ads
