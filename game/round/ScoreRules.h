#pragma once
// The numbers of a round as plain functions: letter values, the settings and reward factors of
// each mode, a word's score, the coins and experience of a round, and the combo levels lost
// while the application was away. All arithmetic is in 32-bit floats, as the scores players
// see depend on its rounding.
#include <cstdint>
#include <string_view>

#include "game/core/Modes.h"
#include "game/core/StaticData.h"

namespace ScoreRules {

// Classes of the letter table.
enum class LetterValue : int32_t {
    VeryCommon = 1,
    Common = 2,
    Rare = 4,
    VeryRare = 6,
    Exceptional = 9
};

// The value of one character; anything outside b..z (upper case included) is worth 1.
float LetterValueOf(char16_t c);

// ModeSettings and RewardFactors are declared with the mode table (game/core/Modes.h).
ModeSettings SettingsFor(StaticData::GAMETYPE type);

RewardFactors RewardFactorsFor(StaticData::GAMETYPE type);

// The score `word` earns with the combo counter at `numCombos` (before the word is counted).
int32_t WordScore(std::string_view word, int32_t numCombos, float scoreMultiplier);

// Coins for a round's score: twice a twenty-fifth of the factored score, plus 5 for any score.
int32_t RoundCoins(int32_t gameScore, float coinFactor, float coinMultiplier);
// Experience for a round's score; 0 for a round without score.
int32_t RoundExperience(int32_t gameScore, float experienceFactor, float experienceMultiplier);

// The combo state after `missing` seconds passed without frames (the application was away).
struct ComboCatchUp {
    int32_t numCombos = 1;
    float comboTime = 0;
    int32_t levelsLost = 0;  // 0 when the window has not run out by more than half a decay
};
ComboCatchUp CatchUpCombo(int32_t numCombos, float comboTime, float missing);

}  // namespace ScoreRules
