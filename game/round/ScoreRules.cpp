/*
 * The arithmetic behind points, coins, experience and combo decay, as functions that keep no
 * state. Mode settings and reward factors come from the mode table, with fallbacks for an unknown
 * mode. ScoreController and ReplayRound both score through WordScore, so a change to it reaches
 * the live round and the replay alike. Results are worked out in float and turned into integers by
 * FloorToInt.
 */
#include "game/round/ScoreRules.h"

#include "game/core/Modes.h"

#include <array>
#include <cmath>
#include <limits>

namespace ScoreRules {
namespace {

constexpr auto V(LetterValue v) {
    return static_cast<float>(v);
}

// b..z, indexed by character code - 'b'.
constexpr std::array<float, 25> kLetterTable = {
    V(LetterValue::Common),       // b
    V(LetterValue::Common),       // c
    V(LetterValue::Common),       // d
    V(LetterValue::VeryCommon),   // e
    V(LetterValue::Rare),         // f
    V(LetterValue::Common),       // g
    V(LetterValue::Rare),         // h
    V(LetterValue::VeryCommon),   // i
    V(LetterValue::VeryRare),     // j
    V(LetterValue::Rare),         // k
    V(LetterValue::VeryCommon),   // l
    V(LetterValue::Common),       // m
    V(LetterValue::VeryCommon),   // n
    V(LetterValue::VeryCommon),   // o
    V(LetterValue::Common),       // p
    V(LetterValue::Exceptional),  // q
    V(LetterValue::VeryCommon),   // r
    V(LetterValue::VeryCommon),   // s
    V(LetterValue::VeryCommon),   // t
    V(LetterValue::VeryCommon),   // u
    V(LetterValue::Rare),         // v
    V(LetterValue::Rare),         // w
    V(LetterValue::VeryRare),     // x
    V(LetterValue::Rare),         // y
    V(LetterValue::Exceptional),  // z
};

// Floor into the 32-bit range: a wild score saturates instead of overflowing the conversion.
int32_t FloorToInt(float value) {
    const float floored = std::floor(value);
    // Written as a negation so that NaN, which fails every comparison, lands here too and becomes
    // 0.
    if (!(floored >= static_cast<float>(std::numeric_limits<int32_t>::min()))) {
        return std::isnan(floored) ? 0 : std::numeric_limits<int32_t>::min();
    }
    // The largest int32_t rounds up to 2147483648 as a float, so the test must be >=: that value
    // itself does not fit the cast below.
    if (floored >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(floored);
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    // Only the upper end is tested, as RoundCoins adds 5 or 0 and never a negative number.
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(sum);
}

}  // namespace

float LetterValueOf(char16_t c) {
    // The unsigned cast folds two range checks into one: 'a' gives -1, which wraps to 65535 and
    // falls past slot 24, as do capitals. All of those are worth 1, so the table only serves
    // lower-case b to z.
    const auto slot = static_cast<uint16_t>(c - u'b');
    return slot > 24 ? 1.0f : kLetterTable[slot];
}

ModeSettings SettingsFor(StaticData::GAMETYPE type) {
    if (const ModeInfo* mode = FindMode(type)) return mode->settings;
    // A value outside the enumeration: a round as long as its number says.
    return {static_cast<float>(static_cast<int32_t>(type)), 1, false, false};
}

RewardFactors RewardFactorsFor(StaticData::GAMETYPE type) {
    const ModeInfo* mode = FindMode(type);
    return mode ? mode->rewards : RewardFactors{1, 1};
}

int32_t WordScore(std::string_view word, int32_t numCombos, float scoreMultiplier) {
    float letterSum = 0;
    for (char c : word)
        letterSum += LetterValueOf(static_cast<char16_t>(static_cast<unsigned char>(c)));
    // Three letters give a factor of 1, and each further letter adds a half: 1.5 for four, 2 for
    // five. A letter sum of 7 over five letters, with multiplier 1 and combo level 1, scores 14.
    const float lengthFactor = (static_cast<float>(word.size()) - 3) * 0.5f + 1;
    const float comboFactor = StaticData::COMBO_ADD * static_cast<float>(numCombos - 1) + 1;
    // Floored once, at the end, so fractions from the factors are not lost along the way.
    return FloorToInt(comboFactor * (lengthFactor * (letterSum * scoreMultiplier)));
}

int32_t RoundCoins(int32_t gameScore, float coinFactor, float coinMultiplier) {
    const float base = ((coinFactor * static_cast<float>(gameScore)) * 0.04f) * coinMultiplier;
    // The 5 is added after the floor and is not scaled by the factors. A score of 110 with both
    // factors 1 gives a base of 4.4, doubled and floored to 8, so 13 coins.
    return SaturatingAdd(FloorToInt(2 * base), gameScore >= 1 ? 5 : 0);
}

int32_t RoundExperience(int32_t gameScore, float experienceFactor, float experienceMultiplier) {
    if (gameScore < 1) return 0;
    // The 1 is added before the floor, so with factors that are not negative a score of 1 still
    // earns 1. A score of 110 with both factors 1 gives 19.8 + 1, floored to 20.
    return FloorToInt(
        ((experienceFactor * static_cast<float>(gameScore)) * 0.18f) * experienceMultiplier + 1);
}

ComboCatchUp CatchUpCombo(int32_t numCombos, float comboTime, float missing) {
    const float c = comboTime - missing;
    const float halfDecay = StaticData::COMBO_DECAY * -0.5f;
    // Less than half a window overdrawn: the level stays and c may be returned below zero, in
    // which case UpdateCombo drops a level on its next run.
    if (!(c < halfDecay)) return {numCombos, c, 0};
    // Both values are negative here, so x is positive: the number of half windows the combo is
    // overdrawn by. If half a window were 5 seconds, 4 left and 16 missing would give c = -12, x =
    // 2.4 and d = 2.
    const float x = c / halfDecay;
    int32_t d = FloorToInt(x);
    if (d < 1) d = 1;
    ComboCatchUp result;
    result.comboTime = static_cast<float>(d) - x;
    // Never falls below level 1, however long the absence.
    result.numCombos = numCombos - d > 1 ? numCombos - d : 1;
    result.levelsLost = d;
    return result;
}

}  // namespace ScoreRules
