#pragma once
// Numbers as text, the same bytes on every build. Profiles and cloud values keep floats as
// text, so a float written by one build must read back identically in another; the browser
// build's libc++ has no floating-point to_chars or from_chars at all. Writing gives what
// std::to_chars(value) gives: the shortest digits that read back as the same number, in fixed
// or scientific form, whichever is shorter (fixed on a tie). Reading takes what
// std::from_chars takes: an optional minus, decimal digits with an optional point and exponent,
// "inf", "infinity" or "nan"; no leading space, plus sign or hexadecimal.
#include <charconv>
#include <string>

namespace wg {

std::string FloatToText(float value);
std::string FloatToText(double value);

std::from_chars_result FloatFromText(const char* first, const char* last, float& value);
std::from_chars_result FloatFromText(const char* first, const char* last, double& value);

}  // namespace wg
