/*
 * Wraps OpenSSL's EVP calls for unpadded AES-128-CBC and for AES-256-GCM with the tag stored
 * behind the ciphertext. Both CBC directions share one routine, and each operation uses its own
 * context, freed on every way out by its unique_ptr. Failures are reported in two ways: the CBC
 * calls and Aes256GcmOpen return nothing, while Aes256GcmSeal throws. A context that cannot be
 * allocated throws from any of them.
 */
#include "engine/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace wg::crypto {
namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        throw std::bad_alloc();
    }
    return context;
}

std::optional<Bytes> RunCbc(ByteView key, ByteView iv, ByteView data, bool encrypt) {
    // OpenSSL gets bare pointers for key and vector and cannot check their lengths, so they are
    // checked here.
    if (key.size() != 16 || iv.size() != kAesBlockSize || data.size() % kAesBlockSize != 0) {
        return std::nullopt;
    }
    CipherContext context = NewContext();
    // Padding is on by default in EVP. Left on, encryption would add a block to whole-block data
    // and decryption would expect padding bytes at the end.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        return std::nullopt;
    }
    // EVP may ask for up to one block more than the input while decrypting; the resize below cuts
    // the spare room off.
    Bytes out(data.size() + kAesBlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(),
                         static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace

Bytes PadWithZeros(ByteView data, std::size_t blockSize) {
    Bytes padded(data.begin(), data.end());
    // Rounds up by integer division: 17 bytes give 32, 16 stay 16 and 0 stay 0. The original
    // length is not recorded, so callers who need it must keep it. blockSize must not be 0.
    padded.resize((data.size() + blockSize - 1) / blockSize * blockSize, 0);
    return padded;
}

std::optional<Bytes> Aes128CbcEncrypt(ByteView key, ByteView iv, ByteView data) {
    return RunCbc(key, iv, data, true);
}

std::optional<Bytes> Aes128CbcDecrypt(ByteView key, ByteView iv, ByteView data) {
    return RunCbc(key, iv, data, false);
}

// The caller must never use a nonce twice under the same key; GCM loses its protection if that
// happens.
Bytes Aes256GcmSeal(ByteView key, ByteView nonce, ByteView plaintext, ByteView associatedData) {
    if (key.size() != 32 || nonce.size() != kGcmNonceSize) {
        throw std::invalid_argument("Aes256GcmSeal needs a 32-byte key and a 12-byte nonce");
    }
    CipherContext context = NewContext();
    Bytes out(plaintext.size() + kGcmTagSize);
    int written = 0;
    int finalWritten = 0;
    // The order matters: associated data goes in first, with a null output, then the text, and the
    // tag exists only after the final step. GCM ciphertext is as long as its plaintext, so 20
    // bytes of text put the tag at offset 20 and make 36 bytes in all.
    const bool ok = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(),
                                       nonce.data()) == 1 &&
                    EVP_EncryptUpdate(context.get(), nullptr, &written, associatedData.data(),
                                      static_cast<int>(associatedData.size())) == 1 &&
                    EVP_EncryptUpdate(context.get(), out.data(), &written, plaintext.data(),
                                      static_cast<int>(plaintext.size())) == 1 &&
                    EVP_EncryptFinal_ex(context.get(), out.data() + written, &finalWritten) == 1 &&
                    EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kGcmTagSize,
                                        out.data() + plaintext.size()) == 1;
    if (!ok) {
        throw std::runtime_error("AES-256-GCM encryption failed");
    }
    return out;
}

std::optional<Bytes> Aes256GcmOpen(ByteView key, ByteView nonce, ByteView sealed,
                                   ByteView associatedData) {
    if (key.size() != 32 || nonce.size() != kGcmNonceSize || sealed.size() < kGcmTagSize) {
        return std::nullopt;
    }
    // 36 sealed bytes split into 20 of text and 16 of tag; exactly 16 mean an empty text.
    const std::size_t textSize = sealed.size() - kGcmTagSize;
    // Copied because the ctrl call takes a non-const pointer, while the view is read-only.
    Bytes tag(sealed.begin() + static_cast<std::ptrdiff_t>(textSize), sealed.end());
    CipherContext context = NewContext();
    Bytes out(textSize + kAesBlockSize);
    int written = 0;
    int finalWritten = 0;
    // The tag must be set before the final step, which does the comparison. Until that succeeds,
    // out holds unverified plaintext, so a failure returns nothing rather than the buffer.
    const bool ok =
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) ==
            1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &written, associatedData.data(),
                          static_cast<int>(associatedData.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), out.data(), &written, sealed.data(),
                          static_cast<int>(textSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kGcmTagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out.data() + written, &finalWritten) == 1;
    if (!ok) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace wg::crypto
