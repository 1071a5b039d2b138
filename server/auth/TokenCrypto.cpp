/*
 * Supplies the random text, hashes and base64url coding that codes and tokens are built from. Both
 * base64url directions use a small bit buffer: bits enter at the low end and leave from the top of
 * those still pending, and `bits` counts the pending ones. Failures of OpenSSL throw, while bad
 * input text gives false or nullopt.
 */
#include "server/auth/TokenCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace wg::server {
namespace {

constexpr char HEX[] = "0123456789abcdef";
constexpr char BASE64URL[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Two digits per byte, high half first, so a byte of 0x4f becomes "4f".
std::string ToHex(const unsigned char* data, size_t size) {
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += HEX[data[i] >> 4];
        out += HEX[data[i] & 15];
    }
    return out;
}

int Base64UrlDigit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("the secure random generator failed");
    return ToHex(buffer.data(), buffer.size());
}

std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return ToHex(digest.data(), length);
}

// Upper-case digits are refused because ToHex never writes them, and a code in another case would
// hash differently.
bool IsHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// "M" (77) gives digit 19, 'T', and leaves two bits; they are shifted up to 16, 'Q', so the result
// is "TQ" without padding.
std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        // Older bits may run off the top of the 32-bit buffer; fewer than 14 are ever pending, so
        // none still needed is lost.
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += BASE64URL[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) out += BASE64URL[(buffer << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    // One digit beyond a group of four carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int digit = Base64UrlDigit(c);
        if (digit < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    // The leftover bits of the last digit must be zero, or two texts would decode alike.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    // "TQ" decodes to "M" with four zero bits left over, whereas "TR" leaves a 1 there and has
    // been refused.
    return out;
}

}  // namespace wg::server
