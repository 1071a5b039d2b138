#pragma once
// The texts the round writes into its labels, markup included.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/StaticData.h"

namespace RoundTexts {

inline constexpr const char* kUppercase = "<uppercase>";

// A whole number rounded half away from zero, with a comma between groups of three digits.
std::string GroupedWhole(double value);

std::string PointsText(int32_t points);      // "+12<size=70%> pts."
std::string ExtraTimeText(int32_t seconds);  // "+3<size=70%> sec"
std::string ComboText(int32_t numCombos);    // "x3"
std::string EndStartWord(std::string_view startWord);
std::string EndWordCount(size_t wordsFound);
// "Hints used: 2"; empty for a round without hints.
std::string HintsUsedText(int32_t hints);
std::string EndTitle(int32_t coinsEarned);  // "GOOD JOB!" or "YOU THERE?"
// The end panel of a practice round with words found: its title (as short as the ribbon),
// and the line in place of the coins.
inline constexpr const char* kPracticeEndTitle = "WELL DONE!";
inline constexpr const char* kPracticeNote = "Practice:\n<size=80%>no coins or experience";
std::string CoinsEarnedText(int32_t coins);  // "+45"
// "Normal", "Combos", "Rapid Fire", "Daily Word".
const char* ModeTitle(StaticData::GAMETYPE mode);

}  // namespace RoundTexts
