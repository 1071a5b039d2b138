// Floats as text: our writer gives the desktop library's std::to_chars bytes over a large table
// of floats (profiles and cloud values keep floats as text, and the browser build has no
// floating-point to_chars), and every one reads back as the same bits.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/compat/FloatText.h"

using namespace wg;

namespace {

// Copying the bytes is the defined way to reinterpret them, and keeps each bit. Both types must
// have the same size, since sizeof value bytes are read from bits.
template <class T, class Bits>
T FromBits(Bits bits) {
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Random bit patterns over the whole range, both ends of every binade (where the interval that
// reads back is lopsided), whole numbers (written exactly in fixed form) and decimal fractions.
std::vector<float> FloatTable() {
    std::vector<float> table;
    // The fixed seed gives the same table on each run, so a mismatch can be reproduced.
    std::mt19937 random(20260101);
    for (int i = 0; i < 200000; ++i)
        table.push_back(FromBits<float>(std::uint32_t(random())));
    // Exponent 0 covers zero and the subnormals; 255 is left out as it holds just infinities and
    // NaNs. Each round takes the 16 lowest and 16 highest mantissas: exponent 127 with mantissa 0
    // is 1.0, and 126 with 0x7fffff is the float just below it.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        for (std::uint32_t mantissa = 0; mantissa < 16; ++mantissa) {
            table.push_back(FromBits<float>((exponent << 23) | mantissa));
            table.push_back(FromBits<float>((exponent << 23) | (0x7fffffu - mantissa)));
        }
    }
    // The three families are whole numbers, hundredths from -200 to 200, and millions up to 2e10,
    // well past 2^24, where floats stop holding every whole number.
    for (int i = -20000; i <= 20000; ++i) {
        table.push_back(static_cast<float>(i));
        table.push_back(i / 100.0f);
        table.push_back(i * 1e6f);
    }
    return table;
}

template <class T>
std::string LibraryText(T value) {
    char text[64];
    // to_chars writes no terminating zero, so the string is cut at the returned pointer.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

TEST(FloatText, WritesWhatTheLibraryWritesAndReadsBackTheSameBits) {
    // One count serves both kinds of mismatch: the first ten are printed and the rest just
    // counted, so a broken writer does not flood the log.
    int mismatches = 0;
    for (float value : FloatTable()) {
        const std::string ours = FloatToText(value);
        if (ours != LibraryText(value) && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << ": " << ours << " against "
                          << LibraryText(value);
        // The random patterns include infinities and NaNs; for these the text is compared but not
        // the bits read back.
        if (!std::isfinite(value)) continue;
        float back = 0;
        const auto [end, error] = FloatFromText(ours.data(), ours.data() + ours.size(), back);
        EXPECT_EQ(error, std::errc{}) << ours;
        EXPECT_EQ(end, ours.data() + ours.size()) << ours;
        // Comparing bytes tells -0 from 0, which == would treat as equal.
        if (std::memcmp(&back, &value, sizeof value) != 0 && ++mismatches <= 10)
            ADD_FAILURE() << ours << " read back as " << std::hexfloat << back;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatText, DoublesToo) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double value = FromBits<double>(std::uint64_t(random()));
        ASSERT_EQ(FloatToText(value), LibraryText(value)) << std::hexfloat << value;
    }
    // Picked edges: 5e-324 is the smallest subnormal, 1.7976931348623157e308 the largest finite
    // double, and the last a whole number beyond 2^53.
    for (double value : {0.1, 1e23, 5e-324, 1.7976931348623157e308, 123456789012345680.0})
        EXPECT_EQ(FloatToText(value), LibraryText(value));
}

TEST(FloatText, ReadsWhatTheLibraryReads) {
    struct Case {
        const char* text;
        size_t taken;  // characters read; 0: refused
        std::errc error;
    };
    // An exponent without digits is not part of the number, so "1e+" reads as 1 and stops after
    // one character. A leading plus or space is refused, and a value too large or too small for a
    // float is reported as out of range.
    const Case cases[] = {
        {"1.5", 3, {}},
        {"-0.25e+2", 8, {}},
        {".5", 2, {}},
        {"5.", 2, {}},
        {"1e", 1, {}},
        {"1e+", 1, {}},
        {"12abc", 2, {}},
        {"inf", 3, {}},
        {"-Infinity", 9, {}},
        {"nan", 3, {}},
        {"nan(123)x", 8, {}},
        {"+1", 0, std::errc::invalid_argument},
        {" 1", 0, std::errc::invalid_argument},
        {"", 0, std::errc::invalid_argument},
        {"-", 0, std::errc::invalid_argument},
        {".", 0, std::errc::invalid_argument},
        {"1e39", 4, std::errc::result_out_of_range},
        {"1e-50", 5, std::errc::result_out_of_range},
    };
    for (const Case& c : cases) {
        const char* end = c.text + std::strlen(c.text);
        // Both start from a value that no text in the table spells, so a reader that reports
        // success without storing anything shows up as a difference.
        float ours = 42, library = 42;
        const auto mine = FloatFromText(c.text, end, ours);
        const auto theirs = std::from_chars(c.text, end, library);
        EXPECT_EQ(mine.ec, c.error) << c.text;
        EXPECT_EQ(mine.ec, theirs.ec) << c.text;
        // Position and value are compared for texts that are read; for the others the error code
        // is the whole check.
        if (c.error == std::errc{}) {
            EXPECT_EQ(mine.ptr - c.text, static_cast<std::ptrdiff_t>(c.taken)) << c.text;
            EXPECT_EQ(mine.ptr, theirs.ptr) << c.text;
            // Two NaNs count as equal whatever their bits; all other values must agree to the bit.
            EXPECT_TRUE(std::memcmp(&ours, &library, sizeof ours) == 0 ||
                        (std::isnan(ours) && std::isnan(library)))
                << c.text;
        }
    }
}
