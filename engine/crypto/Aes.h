#pragma once
// AES through OpenSSL: CBC without padding (callers pad themselves) and GCM for sealed values.
#include "engine/crypto/Bytes.h"

namespace wg::crypto {

inline constexpr std::size_t kAesBlockSize = 16;
inline constexpr std::size_t kGcmNonceSize = 12;
inline constexpr std::size_t kGcmTagSize = 16;

// Appends zero bytes up to the next multiple of the block size; data that already fills
// whole blocks gets none.
Bytes PadWithZeros(ByteView data, std::size_t blockSize = kAesBlockSize);

// AES-128-CBC with padding off. Both return nothing when the key is not 16 bytes, the vector
// not 16 bytes, or the data not a whole number of blocks.
std::optional<Bytes> Aes128CbcEncrypt(ByteView key, ByteView iv, ByteView data);
std::optional<Bytes> Aes128CbcDecrypt(ByteView key, ByteView iv, ByteView data);

// AES-256-GCM: returns ciphertext followed by the 16-byte tag. Key 32 bytes, nonce 12 bytes.
Bytes Aes256GcmSeal(ByteView key, ByteView nonce, ByteView plaintext, ByteView associatedData);

// Opens what Aes256GcmSeal produced; nothing when the tag does not authenticate the
// ciphertext and associated data under this key, or the input is too short to hold a tag.
std::optional<Bytes> Aes256GcmOpen(ByteView key, ByteView nonce, ByteView sealed,
                                   ByteView associatedData);

}  // namespace wg::crypto
