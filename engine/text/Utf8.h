#pragma once
// UTF-8 in and out. Decoding never fails: every byte that does not start a well-formed sequence
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut-off
// sequences) becomes one U+FFFD, so label text of any bytes can be drawn.
#include <string>
#include <string_view>
#include <vector>

namespace wg {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

// Upper case for Latin letters (ASCII, Latin-1, Latin Extended-A and Greek / Cyrillic basics);
// other characters are returned as they are.
char32_t ToUpper(char32_t c);

}  // namespace wg
