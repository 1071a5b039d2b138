/*
 * Converts between UTF-8 bytes and code points, and maps single code points to upper case.
 * Decoding and encoding both substitute U+FFFD for what they cannot represent instead of reporting
 * an error. The functions keep no state between calls.
 */
#include "engine/text/Utf8.h"

namespace wg {
namespace {

// Length of the sequence a lead byte announces, 0 for bytes that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms, so
    // DecodeUtf8 needs its overlong test for lengths 3 and 4 only.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = SequenceLength(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (length == 0 || i + length > bytes.size()) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits: 5, 4 or 3 of them for lengths 2, 3 and 4. E2 82 AC starts
        // as 0x2, becomes 0x82, then 0x20AC.
        char32_t c = lead & (0xFF >> (length + 1));
        bool wellFormed = true;
        for (int k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if (!IsContinuation(b)) {
                wellFormed = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (!wellFormed || overlong || surrogate || c > 0x10FFFF) {
            out.push_back(kReplacementCharacter);
            // Advance by one byte, not by the announced length, so a valid character right after
            // the damage survives: E2 82 41 gives two replacements and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Replacing first leaves the branches below only values that fit in one to four bytes.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // The micro sign's capital is the Greek letter at 0x39C; the rest below 0xE0, sharp s
    // included, stays as it is.
    if (c < 0xE0) return c == 0xB5 ? 0x39C : c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 32;  // Latin-1 letters, except the division sign
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower on even/odd code points, shifted by one in the
        // 0x139..0x148 and 0x179..0x17E stretches.
        const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Normally odd is lower, so 0x101 gives 0x100; in the shifted stretches even is lower, so
        // 0x13A gives 0x139.
        const bool lower = shifted ? (c % 2 == 0) : (c % 2 == 1);
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return lower ? c - 1 : c;
    }
    // 0x3C2, the final sigma, is returned unchanged, since 32 below it lies no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

}  // namespace wg
