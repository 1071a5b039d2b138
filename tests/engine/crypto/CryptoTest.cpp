/*
 * Checks the byte and cipher helpers against known answers, by round trips and with input they
 * must refuse. A refusal comes back as an empty result, which is kept apart from a successful
 * empty output. Binary vectors are written in hex, held as strings and viewed as bytes at each
 * call. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/Kdf.h"

namespace wg::crypto {
namespace {

// Reads two digits at a time, so "2b7e" gives 0x2b and 0x7e. An odd last digit is dropped, and a
// pair without a hex digit makes std::stoi throw.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Expected ciphertexts come from `openssl enc -aes-128-cbc -nopad` on the same zero-padded
// input, with the snapshot file's default key and vector; the first is the published
// AES-128-CBC example vector.
struct CbcCase {
    // Key, vector and text are raw bytes that may contain zeros, as the first case's vector does,
    // so they rely on the string's length and not on a terminator.
    std::string key;
    std::string iv;
    std::string plaintext;  // before zero padding
    std::string ciphertextHex;
};

class AesCbcTest : public ::testing::TestWithParam<CbcCase> {};

TEST_P(AesCbcTest, MatchesReferenceAndRoundTrips) {
    const CbcCase& c = GetParam();
    // The cipher takes whole 16-byte blocks only, so padding is a separate step before it.
    // "Duck_M" has 6 bytes and gains 10 zeros, which gives one block, or 32 hex digits.
    const Bytes padded = PadWithZeros(AsBytes(c.plaintext));
    auto encrypted = Aes128CbcEncrypt(AsBytes(c.key), AsBytes(c.iv), padded);
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(ToHex(*encrypted), c.ciphertextHex);
    auto decrypted = Aes128CbcDecrypt(AsBytes(c.key), AsBytes(c.iv), *encrypted);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(*decrypted, padded);  // zero padding stays: decryption strips nothing
}

// The last case starts with the same 16 bytes, key and vector as the second, so its first
// ciphertext block is the same. Its 28 bytes pad to 32, which adds the second block.
INSTANTIATE_TEST_SUITE_P(
    Vectors, AesCbcTest,
    ::testing::Values(CbcCase{ToText(FromHex("2b7e151628aed2a6abf7158809cf4f3c")),
                              ToText(FromHex("000102030405060708090a0b0c0d0e0f")),
                              ToText(FromHex("6bc1bee22e409f96e93d7e117393172a")),
                              "7649abac8119b246cee98e9b12e9197d"},
                      CbcCase{"pLo8-ra3Ne6Qk1Z_", "!Hd3=9TkWm%5C&Q2", "Coins=40;XP=1200",
                              "233785d161af1608ffac9540ac9e117e"},
                      CbcCase{"pLo8-ra3Ne6Qk1Z_", "!Hd3=9TkWm%5C&Q2", "Duck_M",
                              "eb70ba25263c632d81839b0d9d49100f"},
                      CbcCase{"pLo8-ra3Ne6Qk1Z_", "!Hd3=9TkWm%5C&Q2",
                              "Coins=40;XP=1200;Skin=Duck_M",
                              "233785d161af1608ffac9540ac9e117ecd0cb65a211eec4695a87f030eedd1ca"}));

TEST(AesCbc, RefusesPartialBlocksAndWrongSizes) {
    const std::string key = "pLo8-ra3Ne6Qk1Z_";
    const std::string iv = "!Hd3=9TkWm%5C&Q2";
    // One full block and one byte over, so neither direction may accept it.
    const Bytes partial(17, 0x41);
    EXPECT_FALSE(Aes128CbcEncrypt(AsBytes(key), AsBytes(iv), partial));
    EXPECT_FALSE(Aes128CbcDecrypt(AsBytes(key), AsBytes(iv), partial));
    const Bytes block(16, 0x41);
    EXPECT_FALSE(Aes128CbcEncrypt(AsBytes("short"), AsBytes(iv), block));
    EXPECT_FALSE(Aes128CbcDecrypt(AsBytes(key), AsBytes("short"), block));
    // No input is zero whole blocks: it succeeds with an empty output and is not a refusal.
    auto empty = Aes128CbcEncrypt(AsBytes(key), AsBytes(iv), {});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// Lengths that are already a multiple of 16, including 0, gain nothing; no extra block is added as
// PKCS#7 would do. The data byte is nonzero so that it can be told from the padding.
TEST(PadWithZeros, FillsOnlyThePartialBlock) {
    for (auto [length, padded] :
         {std::pair{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}}) {
        const Bytes data(static_cast<std::size_t>(length), 0x7f);
        const Bytes out = PadWithZeros(data);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(padded)) << "length " << length;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i], i < data.size() ? 0x7f : 0) << "length " << length << " byte " << i;
        }
    }
}

TEST(AesGcm, MatchesPublishedVector) {
    const Bytes key(32, 0);
    const Bytes nonce(12, 0);
    // The sealed form is the ciphertext followed by a 16-byte tag. Empty text therefore gives the
    // tag alone, 32 hex digits, and 16 bytes of text give 32 bytes.
    EXPECT_EQ(ToHex(Aes256GcmSeal(key, nonce, {}, {})), "530f8afbc74536b9a963b4f1c4cb738b");
    EXPECT_EQ(ToHex(Aes256GcmSeal(key, nonce, Bytes(16, 0), {})),
              "cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919");
}

TEST(AesGcm, OpensOnlyWhatWasSealedUnderTheSameKeyAndData) {
    const Bytes key = RandomBytes(32);
    const Bytes nonce = RandomBytes(12);
    const std::string aad = "entry-name";
    const Bytes sealed = Aes256GcmSeal(key, nonce, AsBytes("Bunny_F"), AsBytes(aad));
    auto opened = Aes256GcmOpen(key, nonce, sealed, AsBytes(aad));
    ASSERT_TRUE(opened);
    EXPECT_EQ(ToText(*opened), "Bunny_F");

    // "Bunny_F" seals to 7 + 16 = 23 bytes, so the first byte belongs to the ciphertext and the
    // last to the tag. Each copy differs from the good one in a single bit.
    Bytes flippedText = sealed;
    flippedText[0] ^= 1;
    Bytes flippedTag = sealed;
    flippedTag.back() ^= 0x80;
    Bytes otherKey = key;
    otherKey[5] ^= 1;
    EXPECT_FALSE(Aes256GcmOpen(key, nonce, flippedText, AsBytes(aad)));
    EXPECT_FALSE(Aes256GcmOpen(key, nonce, flippedTag, AsBytes(aad)));
    EXPECT_FALSE(Aes256GcmOpen(otherKey, nonce, sealed, AsBytes(aad)));
    EXPECT_FALSE(Aes256GcmOpen(key, nonce, sealed, AsBytes("other-name")));
    // Ten bytes cannot even hold the tag, so this must be refused for its length.
    EXPECT_FALSE(
        Aes256GcmOpen(key, nonce, Bytes(sealed.begin(), sealed.begin() + 10), AsBytes(aad)));
}

TEST(KeyDerivation, MatchesPublishedVectors) {
    // SHA-256 gives 32 bytes per block, so asking for 64 also covers the second block and how the
    // two are joined.
    EXPECT_EQ(ToHex(Pbkdf2Sha256("passwd", AsBytes("salt"), 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(ToHex(HmacSha256(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Base64, RoundTripsAndRefusesMalformedText) {
    // Lengths 0 to 4 cover each padding form. The last text contains a zero byte, so it needs the
    // explicit length 3.
    for (const std::string& text :
         std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
        auto decoded = Base64Decode(Base64Encode(AsBytes(text)));
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(ToText(*decoded), text);
    }
    EXPECT_EQ(Base64Encode(AsBytes("ab")), "YWI=");
    // Decoding is strict: missing padding, a space, a trailing line break, too much padding, a
    // character outside the alphabet and padding before data are each refused.
    for (const char* bad : {"YWI", "YW I=", "YWI=\n", "Y===", "YW*=", "====", "YW=I"}) {
        EXPECT_FALSE(Base64Decode(bad)) << bad;
    }
}

}  // namespace
}  // namespace wg::crypto
