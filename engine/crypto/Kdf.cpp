/*
 * Wraps OpenSSL's PBKDF2, HMAC and random generator so that each returns a buffer of its own or
 * throws when the library reports failure.
 */
#include "engine/crypto/Kdf.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace wg::crypto {

Bytes Pbkdf2Sha256(std::string_view password, ByteView salt, int iterations, std::size_t length) {
    // Checked ahead of OpenSSL so that a bad count raises invalid_argument, apart from the
    // runtime_error of a library failure.
    if (iterations < 1) {
        throw std::invalid_argument("Pbkdf2Sha256 needs at least one iteration");
    }
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(length), key.data()) != 1) {
        throw std::runtime_error("PBKDF2-SHA256 failed");
    }
    return key;
}

Bytes HmacSha256(ByteView key, ByteView data) {
    Bytes digest(kSha256Size);
    unsigned int written = 0;
    // HMAC gives null on failure and the digest's length in `written`; both are checked before the
    // buffer counts as filled.
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data.data(), data.size(),
             digest.data(), &written) == nullptr ||
        written != kSha256Size) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return digest;
}

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    // A count of 0 skips the generator and returns an empty buffer.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the secure random generator failed");
    }
    return bytes;
}

}  // namespace wg::crypto
