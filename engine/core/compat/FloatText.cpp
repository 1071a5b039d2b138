#include "engine/core/compat/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace wg {
namespace {

template <class T>
T ReadDecimal(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// `digits` times ten to the power of `exponent` (an integer), read back as T.
template <class T>
bool ReadsBackAs(std::uint64_t digits, int exponent, T value) {
    char text[48];
    std::snprintf(text, sizeof text, "%" PRIu64 "e%d", digits, exponent);
    return ReadDecimal<T>(text) == value;
}

struct Shortest {
    std::string digits;  // no leading or trailing zero
    int exponent = 0;    // of the first digit: value = d.ddd x 10^exponent
};

// The fewest significant digits that read back as `value` (finite, above zero), and among
// those the closest to it. printf rounds the exact value correctly to each length; at a power
// of two the interval that reads back is narrower below than above, so when the rounded digits
// miss it, the neighbour on the other side may still be in it.
template <class T>
Shortest ShortestDigits(T value) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    for (int length = 1; length <= kMaxDigits; ++length) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", length - 1, static_cast<double>(value));
        std::uint64_t digits = 0;
        const char* c = text;
        for (; *c && *c != 'e'; ++c) {
            if (std::isdigit(static_cast<unsigned char>(*c))) digits = digits * 10 + (*c - '0');
        }
        const int exponent = std::atoi(c + 1);
        const int scale = exponent - (length - 1);
        std::uint64_t lowest = 1;
        for (int i = 1; i < length; ++i)
            lowest *= 10;
        for (std::uint64_t candidate : {digits, digits - 1, digits + 1}) {
            if (candidate < lowest || candidate >= lowest * 10) continue;
            if (!ReadsBackAs(candidate, scale, value)) continue;
            Shortest shortest{std::to_string(candidate), exponent};
            while (shortest.digits.size() > 1 && shortest.digits.back() == '0')
                shortest.digits.pop_back();
            return shortest;
        }
    }
    // max_digits10 always reads back; not reached.
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", kMaxDigits - 1, static_cast<double>(value));
    return {text, 0};
}

std::string Scientific(const Shortest& s) {
    std::string text(1, s.digits[0]);
    if (s.digits.size() > 1) text += "." + s.digits.substr(1);
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", s.exponent < 0 ? '-' : '+',
                  std::abs(s.exponent));
    return text + exponent;
}

// A whole number in fixed form is written exactly, as std::to_chars writes it: 240823472, not
// the equally short and equally faithful 240823470.
template <class T>
std::string Fixed(const Shortest& s, T value) {
    const int length = static_cast<int>(s.digits.size());
    if (s.exponent < 0) return "0." + std::string(-s.exponent - 1, '0') + s.digits;
    if (length <= s.exponent + 1) {
        char text[320];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    return s.digits.substr(0, s.exponent + 1) + "." + s.digits.substr(s.exponent + 1);
}

template <class T>
std::string ToText(T value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const T magnitude = std::fabs(value);
    const Shortest shortest = ShortestDigits(magnitude);
    std::string fixed = Fixed(shortest, magnitude);
    std::string scientific = Scientific(shortest);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

bool StartsWithWord(const char* first, const char* last, const char* word) {
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(last - first) < length) return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(first[i])) != word[i]) return false;
    }
    return true;
}

template <class T>
std::from_chars_result FromText(const char* first, const char* last, T& value) {
    const char* c = first;
    const bool negative = c != last && *c == '-';
    if (negative) ++c;
    if (StartsWithWord(c, last, "inf")) {
        c += StartsWithWord(c, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {c, std::errc{}};
    }
    if (StartsWithWord(c, last, "nan")) {
        c += 3;
        // "nan(chars)" takes letters, digits and underscores between the parentheses.
        if (c != last && *c == '(') {
            const char* close = c + 1;
            while (close != last &&
                   (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
                ++close;
            if (close != last && *close == ')') c = close + 1;
        }
        value =
            negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {c, std::errc{}};
    }
    const char* digitsStart = c;
    bool anyDigit = false, nonZero = false;
    while (c != last && std::isdigit(static_cast<unsigned char>(*c))) {
        anyDigit = true;
        nonZero |= *c != '0';
        ++c;
    }
    if (c != last && *c == '.') {
        ++c;
        while (c != last && std::isdigit(static_cast<unsigned char>(*c))) {
            anyDigit = true;
            nonZero |= *c != '0';
            ++c;
        }
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (c != last && (*c == 'e' || *c == 'E')) {
        const char* e = c + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && std::isdigit(static_cast<unsigned char>(*e))) {
            while (e != last && std::isdigit(static_cast<unsigned char>(*e)))
                ++e;
            c = e;
        }
    }
    // The grammar is checked above; strtod reads the checked part alone, from a copy that ends.
    std::string text(negative ? "-" : "");
    text.append(digitsStart, c);
    const T read = ReadDecimal<T>(text.c_str());
    if (std::isinf(read) || (read == 0 && nonZero)) return {c, std::errc::result_out_of_range};
    value = read;
    return {c, std::errc{}};
}

}  // namespace

std::string FloatToText(float value) {
    return ToText(value);
}
std::string FloatToText(double value) {
    return ToText(value);
}
std::from_chars_result FloatFromText(const char* first, const char* last, float& value) {
    return FromText(first, last, value);
}
std::from_chars_result FloatFromText(const char* first, const char* last, double& value) {
    return FromText(first, last, value);
}

}  // namespace wg
