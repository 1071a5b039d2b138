#pragma once
// Signed identity tokens (JWT, RS256) on OpenSSL: the development identity signs them, the
// sign-in route checks them.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

typedef struct evp_pkey_st EVP_PKEY;

namespace wg::server {

// An RSA key: a private one signs, a public one (or the public half of a private one) verifies.
class RsaKey {
public:
    static RsaKey Generate();
    // Throw std::runtime_error on a text that holds no such key.
    static RsaKey FromPrivatePem(const std::string& pem);
    static RsaKey FromPublicPem(const std::string& pem);
    std::string PrivatePem() const;
    std::string PublicPem() const;
    EVP_PKEY* Get() const { return key_.get(); }

private:
    explicit RsaKey(EVP_PKEY* key);
    std::shared_ptr<EVP_PKEY> key_;
};

// The whole text of a key file; throws std::runtime_error when it cannot be read.
std::string ReadKeyFile(const std::filesystem::path& file);

std::string SignJwt(const nlohmann::json& claims, const RsaKey& key);

// The claims of `token` when it is a well-formed RS256 token whose signature `key` verifies;
// otherwise nullopt with `reason` saying why. The claims themselves are not checked here.
std::optional<nlohmann::json> VerifyJwtSignature(const std::string& token, const RsaKey& key,
                                                 std::string& reason);
// The claims of a well-formed token, unverified: only to choose which key verifies it.
std::optional<nlohmann::json> PeekJwtClaims(const std::string& token);

}  // namespace wg::server
