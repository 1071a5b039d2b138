#include "game/round/RoundTexts.h"

#include "game/round/Modes.h"

#include <cmath>

namespace RoundTexts {

std::string GroupedWhole(double value) {
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(value);
    if (std::fabs(rounded) > 9.0e15) return "0";
    const auto whole = static_cast<long long>(rounded);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, ",");
    return whole < 0 ? "-" + digits : digits;
}

std::string PointsText(int32_t points) {
    return "+" + std::to_string(points) + "<size=70%> pts.";
}

std::string ExtraTimeText(int32_t seconds) {
    return "+" + std::to_string(seconds) + "<size=70%> sec";
}

std::string ComboText(int32_t numCombos) {
    return "x" + std::to_string(numCombos);
}

std::string EndStartWord(std::string_view startWord) {
    return "<size=70%>Word:</size> <color=#ffcc62><uppercase>" + std::string(startWord);
}

std::string EndWordCount(size_t wordsFound) {
    return "<size=60%><color=white>You found</size></color> " + std::to_string(wordsFound) +
           " <size=60%><color=white>words!";
}

std::string HintsUsedText(int32_t hints) {
    return hints > 0 ? "Hints used: " + std::to_string(hints) : std::string();
}

std::string EndTitle(int32_t coinsEarned) {
    return coinsEarned <= 0 ? "YOU THERE?" : "GOOD JOB!";
}

std::string CoinsEarnedText(int32_t coins) {
    return "+" + std::to_string(coins);
}

const char* ModeTitle(StaticData::GAMETYPE mode) {
    const ModeInfo* info = FindMode(mode);
    return info ? info->title : "";
}

}  // namespace RoundTexts
