#pragma once
// The game's colours, one name each. The menus and reward popups are drawn on cream panels with
// warm brown ink and soft shadows; the round sits on violet panels with cream text and a deeper
// shadow. Names say where a colour belongs, so two that look alike stay apart on purpose.
#include "engine/core/Math.h"

namespace palette {

// Menus, popups, the status bar, the level select.
inline constexpr wg::Color kPanelInk{0.36f, 0.24f, 0.16f, 1};        // text on cream panels
inline constexpr wg::Color kCoinGold{1.0f, 0.80f, 0.38f, 1};         // coin amounts on dark ground
inline constexpr wg::Color kCoinOnCream{0.93f, 0.55f, 0.09f, 1};     // coin amounts on panels
inline constexpr wg::Color kStatusBarBack = wg::Color::FromBytes(58, 36, 104);  // level, coins
inline constexpr wg::Color kSoftShadow{0.15f, 0.08f, 0.20f, 0.35f};  // drop shadow of labels
inline constexpr wg::Color kMenuDim{0.07f, 0.05f, 0.13f, 0.72f};     // behind menus and popups
// A rim round white text that may stand over white: clouds, sparkles, the light sky.
inline constexpr wg::Color kTextRim = wg::Color::FromBytes(52, 30, 92, 210);

// The round: tiles, the HUD, the end panel.
inline constexpr wg::Color kTileInk = wg::Color::FromBytes(74, 52, 110);          // tile letters
inline constexpr wg::Color kCream = wg::Color::FromBytes(255, 248, 234);          // light text
inline constexpr wg::Color kHighlightGold = wg::Color::FromBytes(255, 204, 98);   // score, coins
inline constexpr wg::Color kRoundShadow = wg::Color::FromBytes(40, 24, 70, 110);  // text shadow
inline constexpr wg::Color kEndPanelDim = wg::Color::FromBytes(28, 16, 56, 190);  // over the board
inline constexpr wg::Color kHudPill = wg::Color::FromBytes(62, 36, 124, 200);     // time and score
inline constexpr wg::Color kBoardPanel = wg::Color::FromBytes(104, 70, 190, 225);
inline constexpr wg::Color kBoardInset = wg::Color::FromBytes(40, 20, 90, 120);  // the end row
inline constexpr wg::Color kBurstPink = wg::Color::FromBytes(255, 120, 150);
inline constexpr wg::Color kLowTimePill = wg::Color::FromBytes(176, 28, 48);  // last seconds
inline constexpr wg::Color kEndResults = wg::Color::FromBytes(98, 64, 176);
inline constexpr wg::Color kEndListWell = wg::Color::FromBytes(70, 44, 132);  // behind the words
inline constexpr wg::Color kEndButtonsBack = wg::Color::FromBytes(40, 24, 80);

}  // namespace palette
