#pragma once
// The game's colours, one name each. The menus and reward popups are drawn on cream panels with
// warm brown ink and soft shadows; the round sits on violet panels with cream text and a deeper
// shadow. Names say where a colour belongs, so two that look alike stay apart on purpose.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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
// What a scene change fades through: the menus' dim, opaque.
inline constexpr wg::Color kFadeCover = kMenuDim.WithAlpha(1);

// The loading screen.
inline constexpr wg::Color kLoaderBackground = wg::Color::FromBytes(0x2a, 0x8c, 0x8f);

// The house advert: a cream card over a darker dim than the menus', its own pink headline.
// Its backdrop: dark enough to set the advert apart, light enough that the game shows it is
// still there.
inline constexpr wg::Color kAdvertBackdrop = kMenuDim.WithAlpha(0.86f);
inline constexpr wg::Color kAdvertFaintInk = kPanelInk.WithAlpha(0.6f);  // its small print
inline constexpr wg::Color kAdvertHeadline = wg::Color::FromBytes(255, 111, 125);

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
inline constexpr wg::Color kEndListPill = wg::Color::FromBytes(255, 255, 255, 46);  // each word

// The UI showcase (--scene showcase), drawn on the daytime landscape rather than on panels:
// its cream and brown are warmer than the round's and the menus'.
inline constexpr wg::Color kShowcaseCream = wg::Color::FromBytes(0xff, 0xf6, 0xe4);
inline constexpr wg::Color kShowcaseInk = wg::Color::FromBytes(0x6b, 0x47, 0x2c);
inline constexpr wg::Color kShowcaseTitleOutline = wg::Color::FromBytes(0x5a, 0x3a, 0x22);
inline constexpr wg::Color kShowcaseTitleShadow{0.15f, 0.25f, 0.45f, 0.45f};
inline constexpr wg::Color kShowcaseSubtitle = wg::Color::FromBytes(0x24, 0x4a, 0x80);
inline constexpr wg::Color kShowcaseSubtitleShadow{1, 1, 1, 0.6f};

// The rich-text tag that opens `color` in a label's text: "<color=#ffcc62>", the alpha
// written only when the colour is not opaque.
inline std::string ColorTag(wg::Color color) {
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    char hex[10];
    if (byte(color.a) == 255)
        std::snprintf(hex, sizeof hex, "%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
    else
        std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", byte(color.r), byte(color.g),
                      byte(color.b), byte(color.a));
    return std::string("<color=#") + hex + ">";
}

}  // namespace palette
