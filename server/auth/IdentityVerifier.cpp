/*
 * Checks the two kinds of credential and reduces each to a provider and a subject. A signed token
 * is peeked at for its issuer, which picks the key; the signature is verified with that key, and
 * only then are audience, expiry and subject read. A one-time code is checked for shape, hashed
 * and consumed in the store. Each refusal sets `reason` and returns nullopt.
 */
#include "server/auth/IdentityVerifier.h"

#include "server/auth/DevelopmentIdentity.h"
#include "server/auth/TokenCrypto.h"
#include "server/storage/GameStore.h"

namespace wg::server {
namespace {

// The "aud" claim may be one string or an array, where one matching entry is enough; a missing
// claim or another type counts as no match.
bool HasAudience(const nlohmann::json& claims, const std::string& audience) {
    auto aud = claims.find("aud");
    if (aud == claims.end()) return false;
    if (aud->is_string()) return *aud == audience;
    if (aud->is_array()) {
        for (const auto& entry : *aud) {
            if (entry.is_string() && entry == audience) return true;
        }
    }
    return false;
}

}  // namespace

std::optional<Identity> SignedTokenVerifier::Verify(const std::string& token, int64_t nowMs,
                                                    std::string& reason) {
    auto unverified = PeekJwtClaims(token);
    if (!unverified) {
        reason = "not a signed identity token";
        return std::nullopt;
    }
    // This unverified issuer only selects a key. It needs no second check, since the signature
    // verified below covers the same payload text.
    std::string issuer = unverified->value("iss", "");
    const TrustedIssuer* trusted = nullptr;
    for (const auto& candidate : issuers_) {
        if (candidate.issuer == issuer) trusted = &candidate;
    }
    if (!trusted) {
        reason = "the token's issuer is not trusted";
        return std::nullopt;
    }
    auto claims = VerifyJwtSignature(token, trusted->key, reason);
    if (!claims) return std::nullopt;
    if (!HasAudience(*claims, audience_)) {
        reason = "the token is meant for another audience";
        return std::nullopt;
    }
    auto exp = claims->find("exp");
    if (exp == claims->end() || !exp->is_number()) {
        reason = "the token has no expiry";
        return std::nullopt;
    }
    // The expiry moment itself is already too late: exp 1000 passes at nowMs 999999 and is refused
    // at 1000000. Reading a double also accepts fractional seconds.
    if (exp->get<double>() * 1000.0 <= static_cast<double>(nowMs)) {
        reason = "the token has expired";
        return std::nullopt;
    }
    auto sub = claims->find("sub");
    if (sub == claims->end() || !sub->is_string() || sub->get<std::string>().empty()) {
        reason = "the token names no subject";
        return std::nullopt;
    }
    return Identity{trusted->provider, sub->get<std::string>()};
}

std::optional<Identity> DevelopmentCodeVerifier::Verify(const std::string& code, int64_t nowMs,
                                                        std::string& reason) {
    if (!IsHex(code, DEVELOPMENT_CODE_HEX_LENGTH)) {
        reason = "not a development authorisation code";
        return std::nullopt;
    }
    // The store is searched by hash because IssueCode saved the code's SHA-256, not its text.
    auto account = store_.ConsumeDevelopmentCode(Sha256Hex(code), nowMs);
    if (!account) {
        reason = "the authorisation code is unknown, used or expired";
        return std::nullopt;
    }
    return Identity{DEVELOPMENT_CODE_PROVIDER, *account};
}

}  // namespace wg::server
