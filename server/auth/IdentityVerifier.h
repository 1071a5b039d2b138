#pragma once
// Turns a platform credential into the identity it proves. One verifier per sign-in provider;
// the development identity adds its own where the server enables it.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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

// Text without control characters (below U+0020, and DEL): what an identity's subject and an
// account name may hold.
bool IsPrintableText(std::string_view text);

// Apple-style identity tokens: RS256 signature by a trusted issuer, the expected audience, not
// expired, not issued (nor valid from) later than now beyond a small clock allowance, and used
// once: a token's id ("jti", else its signature) is remembered until it expires, and a token
// presented again is refused.
class SignedTokenVerifier final : public IdentityVerifier {
public:
    static constexpr int64_t CLOCK_ALLOWANCE_MS = 60'000;

    SignedTokenVerifier(std::vector<TrustedIssuer> issuers, std::string audience)
        : issuers_(std::move(issuers)), audience_(std::move(audience)) {}
    std::optional<Identity> Verify(const std::string& token, int64_t nowMs,
                                   std::string& reason) override;

private:
    // False when `id` was already used; forgets the ids of expired tokens.
    bool FirstUse(const std::string& id, int64_t expiresAtMs, int64_t nowMs);

    std::vector<TrustedIssuer> issuers_;
    std::string audience_;
    std::mutex usedMutex_;
    std::map<std::string, int64_t> used_;               // token id → its expiry
    std::multimap<int64_t, std::string> usedByExpiry_;  // the same, by expiry, for forgetting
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
