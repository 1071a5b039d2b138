/*
 * Turns raw bytes into hex or base64 text and reads base64 back. OpenSSL's block codec converts
 * the base64, while the code around it sizes the buffers and, before decoding, checks length,
 * alphabet and padding. Text that fails a check comes back as nullopt.
 */
#include "engine/crypto/Bytes.h"

#include <openssl/evp.h>

namespace wg::crypto {

std::string ToHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0f]);
    }
    return hex;
}

std::string Base64Encode(ByteView bytes) {
    // Each started group of 3 bytes becomes 4 characters, so 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a NUL after them, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                           (c == '=' && i + 2 >= text.size());
        if (!valid) {
            return std::nullopt;
        }
    }
    // "ab=c" passes the loop, as its '=' is in the last two places, but padding must run to the
    // end.
    if (text.size() >= 2 && text[text.size() - 2] == '=' && text.back() != '=') {
        return std::nullopt;
    }
    Bytes bytes(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock keeps the bytes that the '=' padding stands for; drop them.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    // "TQ==" decodes to 3 bytes with padding 2, which leaves 1.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

}  // namespace wg::crypto
