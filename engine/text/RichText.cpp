/*
 * Turns marked-up UTF-8 into a flat list of characters that each carry their own style.
 * ParseRichText decodes the bytes and walks the characters once: a recognised tag changes the
 * running Style and produces no output, while other characters are emitted with a copy of the
 * style in force. ApplyTag decides what is recognised, and its refusal is what makes unknown
 * markup appear as text. No state outlives a call.
 */
#include "engine/text/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/compat/FloatText.h"
#include "engine/text/Utf8.h"

namespace wg {
namespace {

// Tag names are ASCII, so any other character becomes '?', which no known tag contains. The range
// test also keeps tolower within the values it accepts.
std::string Lower(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?');
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Needs two characters, or a lone quote would match itself as both ends. Mismatched quotes
    // stay in place, and the value then fails to parse.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view hex) {
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts opaque and keeps 255 when the text has only three or six digits.
    std::array<int, 4> channel{255, 255, 255, 255};
    const size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        if (shortForm) {
            const int d = HexDigit(hex[i]);
            if (d < 0) return std::nullopt;
            // Times 17 repeats the digit, as the short form means: c is 12, and 12 * 17 = 204,
            // which is cc.
            channel[i] = d * 17;
        } else {
            const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Two digits make one byte: 62 gives 6 * 16 + 2 = 98.
            channel[i] = hi * 16 + lo;
        }
    }
    return Color::FromBytes(channel[0], channel[1], channel[2], channel[3]);
}

std::optional<float> ParseNumber(std::string_view v) {
    float value = 0;
    auto [end, error] = wg::FloatFromText(v.data(), v.data() + v.size(), value);
    // The number must use up the whole text, so "12px" is refused instead of read as 12.
    if (error != std::errc() || end != v.data() + v.size()) return std::nullopt;
    if (!(value >= 0) || value > 100000) return std::nullopt;  // also rejects NaN
    return value;
}

// The state the open tags put the next character in.
struct Style {
    // Colours and sizes are stacks: the last entry applies, and a closing tag brings back the one
    // before.
    std::vector<Color> colors;
    struct Size {
        float scale = 1;
        std::optional<float> absolute;
    };
    std::vector<Size> sizes;
    // A count is enough here, since nested tags have no value to restore; letters stay upper case
    // until it returns to 0.
    int uppercase = 0;
};

// Applies one tag (its text between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::string_view tag, Style& style) {
    if (tag == "uppercase" || tag == "allcaps") return ++style.uppercase, true;
    if (tag == "/uppercase" || tag == "/allcaps") {
        // Stops at 0, so a stray closing tag cannot cancel an opening tag that comes later.
        if (style.uppercase > 0) --style.uppercase;
        return true;
    }
    if (tag == "/color") {
        if (!style.colors.empty()) style.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (!style.sizes.empty()) style.sizes.pop_back();
        return true;
    }
    if (tag.starts_with("color=")) {
        auto color = ParseColor(Unquote(tag.substr(6)));
        // Refused before anything is pushed, so a bad value leaves the style as it was.
        if (!color) return false;
        style.colors.push_back(*color);
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view value = Unquote(tag.substr(5));
        // The quotes are already off, so "70%" in quotes works too. It gives scale 0.7, while 48
        // sets the absolute size and leaves the scale at 1.
        const bool percent = value.ends_with('%');
        if (percent) value.remove_suffix(1);
        auto number = ParseNumber(value);
        if (!number) return false;
        Style::Size size;
        if (percent) {
            size.scale = *number / 100.0f;
        } else {
            size.absolute = *number;
        }
        // Nested sizes replace each other, they do not multiply: 50% inside 50% is still 0.5 of
        // the label's size, because only the last entry is read.
        style.sizes.push_back(size);
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    // After a '#' only hex digits will do; without it, names are tried first and bare hex last.
    if (text.starts_with('#')) return ParseHex(text.substr(1));
    static const std::array<std::pair<std::string_view, Color>, 10> named{{
        {"white", Color::White()},
        {"black", Color::Black()},
        {"red", Color(1, 0, 0)},
        {"green", Color(0, 1, 0)},
        {"blue", Color(0, 0, 1)},
        {"yellow", Color(1, 0.92f, 0.016f)},
        {"orange", Color::FromBytes(255, 128, 0)},
        {"purple", Color::FromBytes(160, 32, 240)},
        {"grey", Color(0.5f, 0.5f, 0.5f)},
        {"gray", Color(0.5f, 0.5f, 0.5f)},
    }};
    // ApplyTag passes text already in lower case, but direct callers may write "White".
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, color] : named) {
        if (lower == name) return color;
    }
    return ParseHex(text);
}

RichText ParseRichText(std::string_view bytes, bool markup) {
    const std::u32string text = DecodeUtf8(bytes);
    RichText out;
    // Tags only take characters away, so the decoded length is the upper limit.
    out.chars.reserve(text.size());
    Style style;
    auto emit = [&](char32_t c) {
        StyledChar sc;
        sc.codepoint = style.uppercase > 0 ? ToUpper(c) : c;
        if (!style.colors.empty()) sc.color = style.colors.back();
        if (!style.sizes.empty()) {
            sc.sizeScale = style.sizes.back().scale;
            sc.absoluteSize = style.sizes.back().absolute;
        }
        out.chars.push_back(sc);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (markup && text[i] == U'<') {
            // A tag runs to the next '>', with no '<' inside and within a sane length.
            size_t end = i + 1;
            // Stops at most 64 characters after the '<', which allows 63 inside a tag. Stopping at
            // another '<' lets a real tag follow a stray one: in "a<b<size=50%>" the first '<' is
            // shown and the size still applies.
            while (end < text.size() && end - i < 64 && text[end] != U'>' && text[end] != U'<')
                ++end;
            if (end < text.size() && text[end] == U'>') {
                const std::string tag = Lower(std::u32string_view(text).substr(i + 1, end - i - 1));
                if (ApplyTag(tag, style)) {
                    // Lands on the '>', and the loop's own increment then steps past it.
                    i = end;
                    continue;
                }
            }
        }
        // For a refused tag only the '<' is emitted here; the rest follows on later turns as
        // ordinary characters.
        emit(text[i]);
    }
    return out;
}

std::string RichText::VisibleText() const {
    std::string out;
    // Reserves one byte a character, exact for ASCII; longer sequences make the string grow.
    out.reserve(chars.size());
    for (const StyledChar& c : chars)
        AppendUtf8(out, c.codepoint);
    return out;
}

}  // namespace wg
