// Apple-style identity tokens: only a well-signed, unexpired token of a trusted issuer, meant for
// this game, names a player.
#include <gtest/gtest.h>

#include "server/auth/IdentityVerifier.h"
#include "server/auth/Jwt.h"
#include "server/auth/TokenCrypto.h"

namespace wg::server {
namespace {

using nlohmann::json;

// Verify takes the time in milliseconds, while the iat and exp claims are in seconds, hence the
// two constants.
constexpr int64_t NOW_MS = 1'800'000'000'000;
constexpr int64_t NOW_S = NOW_MS / 1000;

struct Keys {
    RsaKey apple = RsaKey::Generate();
    RsaKey stranger = RsaKey::Generate();
};

// The static makes both key pairs once, on first use, and shares them between callers. Signing and
// verifying must use the same pair, and generating RSA keys is slow.
const Keys& TestKeys() {
    static const Keys keys;
    return keys;
}

// Claims the verifier accepts as they stand. Each claim case below changes one of them, so a
// refusal can be pinned on that change.
json Claims() {
    return {{"iss", "https://appleid.apple.com"},
            {"aud", "com.wordgarden.game"},
            {"sub", "001234.abcd"},
            {"iat", NOW_S - 10},
            {"exp", NOW_S + 600}};
}

// Ends in a dot with an empty signature part. A caller may append text to fill that part, as the
// shared-secret case does.
std::string Unsigned(const std::string& header, const json& claims) {
    return Base64UrlEncode(header) + "." + Base64UrlEncode(claims.dump()) + ".";
}

TEST(SignedTokenVerifier, AcceptsOnlyGoodTokens) {
    // The verifier trusts the Apple key; it reads the public half only.
    SignedTokenVerifier verifier({{"https://appleid.apple.com",
                                   RsaKey::FromPublicPem(TestKeys().apple.PublicPem()), "apple"}},
                                 "com.wordgarden.game");
    // Signs after the change, so the signature is good and only the claim can cause a refusal. A
    // null value removes the claim instead of storing a JSON null.
    auto with = [](const char* field, json value) {
        auto claims = Claims();
        if (value.is_null()) {
            claims.erase(field);
        } else {
            claims[field] = value;
        }
        return SignJwt(claims, TestKeys().apple);
    };
    std::string good = SignJwt(Claims(), TestKeys().apple);
    // The good token's signature over claims naming someone else.
    auto changed = Claims();
    changed["sub"] = "someone.else";
    std::string tampered = good;
    auto dot = tampered.find('.');
    // Swaps only the middle part and keeps header and signature. In "h.ccc.s" the first dot is at
    // 1 and the second at 5, so 5 - 1 - 1 = 3 characters are replaced from position 2.
    tampered.replace(dot + 1, tampered.find('.', dot + 1) - dot - 1,
                     Base64UrlEncode(changed.dump()));

    struct Case {
        const char* what;
        std::string token;
        bool accepted;
    };
    // A token is good only while exp is later than now: exp equal to NOW_S is already refused. The
    // audience may be a single string or a list that contains the game.
    const Case cases[] = {
        {"a good token", good, true},
        {"an audience list holding ours", with("aud", {"other", "com.wordgarden.game"}), true},
        {"another audience", with("aud", "com.other.game"), false},
        {"no audience", with("aud", nullptr), false},
        {"expired", with("exp", NOW_S - 1), false},
        {"expiring this second", with("exp", NOW_S), false},
        {"no expiry", with("exp", nullptr), false},
        {"another issuer", with("iss", "https://evil.example"), false},
        {"no subject", with("sub", nullptr), false},
        {"claims changed after signing", tampered, false},
        {"signed by another key", SignJwt(Claims(), TestKeys().stranger), false},
        {"unsigned (alg none)", Unsigned(R"({"alg":"none"})", Claims()), false},
        {"shared-secret scheme",
         Unsigned(R"({"alg":"HS256"})", Claims()) + Base64UrlEncode("forged"), false},
        {"not a token", "hello", false},
        {"padded base64", good + "=", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        std::string reason;
        auto identity = verifier.Verify(c.token, NOW_MS, reason);
        EXPECT_EQ(identity.has_value(), c.accepted) << c.what << ": " << reason;
        if (identity) {
            EXPECT_EQ(identity->provider, "apple");
            EXPECT_EQ(identity->subject, "001234.abcd");
        } else {
            EXPECT_FALSE(reason.empty()) << c.what;
        }
    }
}

TEST(TokenCrypto, Base64UrlRoundTripsAndRefusesNonCanonicalText) {
    // Lengths 0 to 4 cover every remainder of three bytes. The explicit length 3 is needed because
    // a string built from the literal alone would stop at its leading zero byte.
    for (const std::string& bytes :
         std::vector<std::string>{"", "f", "fo", "foo", "foob", std::string("\0\xff\x10", 3)})
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes)), bytes);
    EXPECT_EQ(Base64UrlDecode("Zm9v"), "foo");
    // In turn: padding, a character of the standard alphabet only, spare bits that are not zero,
    // too few bits for a byte, and a foreign character. "Zh" would decode to "f" like the proper
    // "Zg" if the spare bits were ignored, giving two texts for one value.
    for (const char* bad : {"Zm9v=", "Zm+v", "Zh", "Z", "Zm9v!"})
        EXPECT_FALSE(Base64UrlDecode(bad).has_value()) << bad;
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The argument counts bytes, and each byte becomes two hex digits.
    EXPECT_EQ(RandomHex(32).size(), 64u);
    EXPECT_NE(RandomHex(32), RandomHex(32));
}

}  // namespace
}  // namespace wg::server
