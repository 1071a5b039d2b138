#pragma once
// Random tokens, their hashes and the base64url text of signed tokens, on OpenSSL.
#include <optional>
#include <string>
#include <string_view>

namespace wg::server {

// `bytes` bytes from the operating system's secure generator, as lower-case hex.
std::string RandomHex(size_t bytes);
// SHA-256 of `text` as lower-case hex: what the database keeps in place of a token.
std::string Sha256Hex(std::string_view text);
// Whether `text` is exactly `length` lower-case hex digits.
bool IsHex(std::string_view text, size_t length);

std::string Base64UrlEncode(std::string_view bytes);
// Unpadded base64url only; anything else (padding, foreign characters, a dangling bit) is refused.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace wg::server
