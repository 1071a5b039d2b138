#pragma once
// Key derivation and keyed hashing (SHA-256 based) through OpenSSL.
#include "engine/crypto/Bytes.h"

namespace wg::crypto {

inline constexpr std::size_t kSha256Size = 32;

// PBKDF2 with HMAC-SHA256; `length` bytes of key material.
Bytes Pbkdf2Sha256(std::string_view password, ByteView salt, int iterations, std::size_t length);

// HMAC-SHA256 of data under key: 32 bytes.
Bytes HmacSha256(ByteView key, ByteView data);

// Bytes from the operating system's secure generator.
Bytes RandomBytes(std::size_t count);

}  // namespace wg::crypto
