/*
 * Builds and checks RS256 tokens and moves RSA keys to and from PEM text. Signing encodes header
 * and claims, signs that text and appends the signature. Checking goes the other way: Split
 * decodes the three parts but keeps the signed text as it was sent, the header must name RS256,
 * the signature must match, and only then are the claims parsed for the caller. Malformed tokens
 * come back as nullopt, while key and signing failures throw.
 */
#include "server/auth/Jwt.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "server/auth/TokenCrypto.h"

namespace wg::server {
namespace {

// Applies to generated keys only; keys loaded from PEM keep whatever size they have.
constexpr int RSA_BITS = 2048;
// No signed token of ours comes near this; a longer one is refused before any parsing.
constexpr size_t MAX_TOKEN_LENGTH = 8192;

struct Parts {
    std::string header, payload, signature;  // decoded
    std::string signedText;                  // "header.payload" as sent
};

// Accepts exactly three parts, so the text must hold two dots and no more. An empty signature part
// still decodes, to an empty string, and is left for the signature check to refuse.
std::optional<Parts> Split(const std::string& token) {
    if (token.size() > MAX_TOKEN_LENGTH) return std::nullopt;
    auto first = token.find('.');
    if (first == std::string::npos) return std::nullopt;
    auto second = token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos)
        return std::nullopt;
    auto header = Base64UrlDecode(std::string_view(token).substr(0, first));
    auto payload = Base64UrlDecode(std::string_view(token).substr(first + 1, second - first - 1));
    auto signature = Base64UrlDecode(std::string_view(token).substr(second + 1));
    if (!header || !payload || !signature) return std::nullopt;
    // The signature covers the encoded text, so this keeps the sender's own characters; encoding
    // the parsed JSON again could change spacing or key order and break verification.
    return Parts{*header, *payload, *signature, token.substr(0, second)};
}

// The false argument turns off exceptions, so bad JSON yields a discarded value. Arrays and bare
// values are refused too, because callers look up members by name.
std::optional<nlohmann::json> ParseObject(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    // The data pointer refers to memory the BIO owns, so the text is copied out before the
    // caller's BIO is freed.
    return std::string(data, static_cast<size_t>(length));
}

}  // namespace

// Takes ownership of `key`. Copies of an RsaKey share the one EVP_PKEY, which is freed with the
// last of them. A null key, such as a failed EVP_RSA_gen returns, ends in the exception.
RsaKey::RsaKey(EVP_PKEY* key) : key_(key, EVP_PKEY_free) {
    if (!key) throw std::runtime_error("no RSA key");
}

RsaKey RsaKey::Generate() {
    return RsaKey(EVP_RSA_gen(RSA_BITS));
}

RsaKey RsaKey::FromPrivatePem(const std::string& pem) {
    // The BIO reads straight from pem's memory without copying it, so `pem` has to outlive the
    // parse.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())),
                                                  BIO_free);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    // The null test comes first so that the type is asked only of a real key. A PEM key of another
    // type, such as an EC key, is freed here because no RsaKey owns it yet; freeing null does
    // nothing.
    if (!key || EVP_PKEY_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        throw std::runtime_error("not an RSA private key in PEM form");
    }
    return RsaKey(key);
}

RsaKey RsaKey::FromPublicPem(const std::string& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())),
                                                  BIO_free);
    // Reads the "PUBLIC KEY" PEM form that PublicPem writes, so the two round-trip.
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (!key || EVP_PKEY_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        throw std::runtime_error("not an RSA public key in PEM form");
    }
    return RsaKey(key);
}

std::string RsaKey::PrivatePem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    // No cipher is given, so the PEM text is unencrypted and whoever stores it must restrict
    // access, as PublishKey does with mode 0600.
    if (PEM_write_bio_PrivateKey(bio.get(), Get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("cannot write the private key");
    return BioText(bio.get());
}

std::string RsaKey::PublicPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (PEM_write_bio_PUBKEY(bio.get(), Get()) != 1)
        throw std::runtime_error("cannot write the public key");
    return BioText(bio.get());
}

std::string ReadKeyFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the key file " + file.string());
    std::ostringstream text;
    // An empty file yields an empty string rather than an error here; parsing it as PEM then
    // throws.
    text << in.rdbuf();
    return text.str();
}

// The key must hold its private half; with a public key alone OpenSSL cannot sign and this throws.
std::string SignJwt(const nlohmann::json& claims, const RsaKey& key) {
    std::string signedText =
        Base64UrlEncode(R"({"alg":"RS256","typ":"JWT"})") + "." + Base64UrlEncode(claims.dump());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    size_t length = 0;
    // With a null output buffer this call only reports the largest size the signature can have,
    // which sizes the vector for the real call below.
    if (EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.Get()) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(signedText.data()),
                       signedText.size()) != 1)
        throw std::runtime_error("cannot sign the token");
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(signedText.data()),
                       signedText.size()) != 1)
        throw std::runtime_error("cannot sign the token");
    // The second call sets `length` to the bytes really written, so that is used rather than the
    // vector's size. A 2048-bit key gives 256 bytes, or 342 base64url characters.
    return signedText + "." +
           Base64UrlEncode(std::string_view(reinterpret_cast<char*>(signature.data()), length));
}

// A result here proves nothing about who made the token; SignedTokenVerifier reads only the issuer
// from it and takes its other claims from VerifyJwtSignature.
std::optional<nlohmann::json> PeekJwtClaims(const std::string& token) {
    auto parts = Split(token);
    if (!parts) return std::nullopt;
    return ParseObject(parts->payload);
}

std::optional<nlohmann::json> VerifyJwtSignature(const std::string& token, const RsaKey& key,
                                                 std::string& reason) {
    auto parts = Split(token);
    if (!parts) {
        reason = "not a signed token";
        return std::nullopt;
    }
    auto header = ParseObject(parts->header);
    // The algorithm is pinned: a token may not choose "none" or a shared-secret scheme.
    if (!header || header->value("alg", "") != "RS256") {
        reason = "the token is not signed with RS256";
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    // Only a return of 1 counts as valid: OpenSSL reports a mismatch as 0 and may report other
    // errors as negative numbers, which would pass a plain truth test.
    bool valid =
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.Get()) == 1 &&
        EVP_DigestVerify(context.get(),
                         reinterpret_cast<const unsigned char*>(parts->signature.data()),
                         parts->signature.size(),
                         reinterpret_cast<const unsigned char*>(parts->signedText.data()),
                         parts->signedText.size()) == 1;
    if (!valid) {
        ERR_clear_error();  // a refused token is no fault of this thread's later OpenSSL calls
        reason = "the token's signature does not verify";
        return std::nullopt;
    }
    auto claims = ParseObject(parts->payload);
    // The signature can be good and the payload still not an object; `claims` is then nullopt and
    // `reason` is set as for the other refusals.
    if (!claims) reason = "the token's claims are not a JSON object";
    return claims;
}

}  // namespace wg::server
