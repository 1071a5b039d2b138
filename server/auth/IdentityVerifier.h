#pragma once
// Turns a platform credential into the identity it proves. One verifier per sign-in provider;
// the development identity adds its own where the server enables it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/auth/Jwt.h"

namespace wg::server {

class GameStore;

struct Identity {
    std::string provider;  // names the issuer too, so two issuers' subjects never meet
    std::string subject;
};

class IdentityVerifier {
public:
    virtual ~IdentityVerifier() = default;
    // The identity, or nullopt with `reason` (for the log and the refusal, never the credential).
    virtual std::optional<Identity> Verify(const std::string& credential, int64_t nowMs,
                                           std::string& reason) = 0;
};

// An issuer whose signed identity tokens are trusted.
struct TrustedIssuer {
    std::string issuer;    // the token's "iss"
    RsaKey key;            // verifies its signatures
    std::string provider;  // the identity's provider name
};

// Apple-style identity tokens: RS256 signature by a trusted issuer, the expected audience, and
// not expired.
class SignedTokenVerifier final : public IdentityVerifier {
public:
    SignedTokenVerifier(std::vector<TrustedIssuer> issuers, std::string audience)
        : issuers_(std::move(issuers)), audience_(std::move(audience)) {}
    std::optional<Identity> Verify(const std::string& token, int64_t nowMs,
                                   std::string& reason) override;

private:
    std::vector<TrustedIssuer> issuers_;
    std::string audience_;
};

// Google-Play-style one-time codes issued by the development identity: each signs in once.
class DevelopmentCodeVerifier final : public IdentityVerifier {
public:
    explicit DevelopmentCodeVerifier(GameStore& store) : store_(store) {}
    std::optional<Identity> Verify(const std::string& code, int64_t nowMs,
                                   std::string& reason) override;

private:
    GameStore& store_;
};

}  // namespace wg::server
