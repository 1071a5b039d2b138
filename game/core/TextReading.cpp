#include "game/core/TextReading.h"

#include <cstdint>

LineRange::Iterator::Iterator(std::string_view text) : rest(text), atEnd(false) {
    ReadLine();
}

LineRange::Iterator& LineRange::Iterator::operator++() {
    ReadLine();
    return *this;
}

void LineRange::Iterator::ReadLine() {
    if (rest.empty()) {
        atEnd = true;
        line = {};
        return;
    }
    std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        line = rest;
        rest = {};
        return;
    }
    line = rest.substr(0, end);
    std::size_t next = end + 1;
    if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n') {
        ++next;
    }
    rest = rest.substr(next);
}

namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The code point at the start of `text` and its length in bytes; length 0 when the bytes
// there are not a well-formed UTF-8 sequence.
std::pair<char32_t, std::size_t> DecodeFirst(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
    if (length == 0 || length > text.size()) {
        return {0, 0};
    }
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        c = (c << 6) | (byte(i) & 0x3F);
    }
    bool overlong = (length == 2 && c < 0x80) || (length == 3 && c < 0x800);
    return overlong ? std::pair<char32_t, std::size_t>{0, 0} : std::pair{c, length};
}

// The white-space code point that ends `text`, and its length; length 0 when there is none.
// Every white-space character is at most three bytes long in UTF-8.
std::size_t WhiteSpaceAtEnd(std::string_view text) {
    for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
        auto [c, decoded] = DecodeFirst(text.substr(text.size() - length));
        if (decoded == length) {
            return IsWhiteSpace(c) ? length : 0;
        }
    }
    return 0;
}

}  // namespace

std::string_view TextReading::Trim(std::string_view text) {
    while (!text.empty()) {
        auto [c, length] = DecodeFirst(text);
        if (length == 0 || !IsWhiteSpace(c)) {
            break;
        }
        text.remove_prefix(length);
    }
    while (std::size_t length = WhiteSpaceAtEnd(text)) {
        text.remove_suffix(length);
    }
    return text;
}
