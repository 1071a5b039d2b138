#pragma once
// The round's palette.
#include "engine/core/Math.h"

namespace RoundUi {

inline constexpr wg::Color kInk = wg::Color::FromBytes(74, 52, 110);         // tile letters
inline constexpr wg::Color kCream = wg::Color::FromBytes(255, 248, 234);     // light text
inline constexpr wg::Color kGold = wg::Color::FromBytes(255, 204, 98);       // highlights
inline constexpr wg::Color kShadow = wg::Color::FromBytes(40, 24, 70, 110);  // text shadow
inline constexpr wg::Color kDim = wg::Color::FromBytes(28, 16, 56, 190);     // behind panels

}  // namespace RoundUi
