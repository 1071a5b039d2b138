#pragma once
// std::bit_cast, or the compiler built-in it is made of where the library lacks it (the browser
// build's libc++ 13).
#include <bit>
#include <type_traits>

namespace wg {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace wg
