/*
 * Turns text into typed profile values in two steps: the text's form picks a candidate type, then
 * the key decides whether that type is acceptable. ProfileValueFromText drives both, trying the
 * integer parser, then the float parser, then plain text, and checking the result against
 * ExpectedProfileType. Parsing failures and type mismatches come back as an empty optional, so a
 * caller can tell them from a real zero or an empty text. No state is kept between calls.
 */
#include "game/persistence/CloudValueText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/compat/FloatText.h"

namespace {

// The casts matter because std::isspace is undefined for a negative char, which a non-ASCII byte
// can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole trimmed text, so "12abc" yields nothing; a value too large
    // for Number fails through `error` instead of wrapping.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool StartsWithThenDigits(std::string_view key, std::string_view prefix) {
    return key.starts_with(prefix) && IsDigits(key.substr(prefix.size()));
}

}  // namespace

std::optional<std::int32_t> ParseCloudInt(std::string_view text) {
    return ParseWhole<std::int32_t>(text);
}

std::optional<std::int64_t> ParseCloudInt64(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}

std::optional<float> ParseCloudFloat(std::string_view text) {
    text = Trim(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = wg::FloatFromText(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return {};
    // Keeps infinities and NaN out of the profile even when the conversion itself succeeds.
    if (!std::isfinite(value)) return {};
    return value;
}

std::string RemoveQuotationMarks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '"') result += c;
    }
    return result;
}

ProfileValueType ExpectedProfileType(std::string_view key) {
    static constexpr std::array<std::string_view, 5> kInts = {
        "Coins", "XP", "UnlockedSkinsCount", "CurrentSkinColorIndex", "ForceRefresh"};
    static constexpr std::array<std::string_view, 3> kTexts = {"CurrentSkin", "playerDataId",
                                                               "LastLoggedPlayerName"};
    for (auto name : kInts) {
        if (key == name) return ProfileValueType::Int;
    }
    for (auto name : kTexts) {
        if (key == name) return ProfileValueType::Text;
    }
    // Both prefixes are needed: "EquipmentSlot3" fails the shorter one, since "Slot3" is not all
    // digits. A bare "Equipment" matches neither and falls through to Any.
    if (StartsWithThenDigits(key, "EquipmentSlot") || StartsWithThenDigits(key, "Equipment"))
        return ProfileValueType::Int;
    if (StartsWithThenDigits(key, "UnlockedSkinSlot")) return ProfileValueType::Text;
    return ProfileValueType::Any;
}

std::optional<SaveValue> ProfileValueFromText(std::string_view key, std::string_view text) {
    SaveValue value;
    // Integer goes first because the float parser would also accept "5". "3000000000" overflows 32
    // bits and becomes a float, which the check below refuses for "Coins". Quotation marks make
    // both parsers fail, so a quoted "5" stays a text and suits "CurrentSkin", where a bare 5 is
    // refused.
    if (auto whole = ParseCloudInt(text)) {
        value = *whole;
    } else if (auto number = ParseCloudFloat(text)) {
        value = *number;
    } else {
        value = RemoveQuotationMarks(text);
    }
    switch (ExpectedProfileType(key)) {
        case ProfileValueType::Int:
            if (!std::holds_alternative<std::int32_t>(value)) return {};
            break;
        case ProfileValueType::Text:
            if (!std::holds_alternative<std::string>(value)) return {};
            break;
        case ProfileValueType::Any:
            break;
    }
    return value;
}
