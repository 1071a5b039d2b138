/*
 * Turns the round's numbers and words into label strings, rich-text markup included. The functions
 * keep no state and depend only on their arguments, apart from ModeTitle, which reads the mode
 * table. Most of the numeric texts go through Prefixed, while GroupedWhole does its own digit
 * grouping.
 */
#include "game/round/RoundTexts.h"

#include "game/core/Modes.h"
#include "game/presentation/Palette.h"

#include <cmath>

namespace {

// `prefix` then `value`, appended rather than joined with operator+: GCC 12 at -O2 reports a
// false overlap (-Wrestrict) for a literal added to a temporary string.
std::string Prefixed(const char* prefix, long long value, const char* suffix = "") {
    std::string text(prefix);
    text += std::to_string(value);
    text += suffix;
    return text;
}

}  // namespace

namespace RoundTexts {

std::string GroupedWhole(double value) {
    // NaN and the infinities have no digits to group and become "0".
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(value);
    // Past this size a double soon stops holding every whole number, and far larger values would
    // not fit the cast to long long below.
    if (std::fabs(rounded) > 9.0e15) return "0";
    const auto whole = static_cast<long long>(rounded);
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string grouped = whole < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: 1234567 gets them at i = 1 (six left) and i = 4 (three left), giving "1,234,567".
        // The test on i keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string PointsText(int32_t points) {
    return Prefixed("+", points, "<size=70%> pts.");
}

std::string ExtraTimeText(int32_t seconds) {
    return Prefixed("+", seconds, "<size=70%> sec");
}

std::string ComboText(int32_t numCombos) {
    return Prefixed("x", numCombos);
}

std::string EndStartWord(std::string_view startWord) {
    return "<size=70%>Word:</size> " + palette::ColorTag(palette::kHighlightGold) + kUppercase +
           std::string(startWord);
}

std::string EndWordCount(size_t wordsFound) {
    std::string text = Prefixed("<size=60%><color=white>You found</size></color> ",
                                static_cast<long long>(wordsFound), " <size=60%><color=white>");
    // Zero takes the plural as well.
    text += wordsFound == 1 ? "word!" : "words!";
    return text;
}

std::string HintsUsedText(int32_t hints) {
    return hints > 0 ? Prefixed("Hints used: ", hints) : std::string();
}

std::string EndTitle(int32_t coinsEarned) {
    // The coins decide the title, not the words found. A practice round earns none, which is why
    // it has kPracticeEndTitle.
    return coinsEarned <= 0 ? "YOU THERE?" : "GOOD JOB!";
}

std::string CoinsEarnedText(int32_t coins) {
    return Prefixed("+", coins);
}

const char* ModeTitle(StaticData::GAMETYPE mode) {
    const ModeInfo* info = FindMode(mode);
    // A mode that is not in the table gets an empty title.
    return info ? info->title : "";
}

}  // namespace RoundTexts
