/*
 * Proves who is signing in, in one of two ways. A signed token is first read unverified just to
 * pick its issuer, then its signature, audience, times and subject are checked in turn, and last
 * its id is recorded as used, so a token refused by an earlier check is not remembered. A
 * development code is checked for shape and then consumed in the store. Both return a provider and
 * subject, or nullopt with a reason.
 */
#include "server/auth/IdentityVerifier.h"

#include <algorithm>

#include "server/auth/DevelopmentIdentity.h"
#include "server/auth/TokenCrypto.h"
#include "server/storage/GameStore.h"

namespace wg::server {
namespace {

// RFC 7519 lets "aud" be one string or an array of them. A missing claim, or one of another type,
// counts as no match, and array entries that are not strings are skipped.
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

// A NumericDate claim in milliseconds; nullopt when absent, and `wrong` set when present but
// not a number.
std::optional<double> TimeClaimMs(const nlohmann::json& claims, const char* name, bool& wrong) {
    auto claim = claims.find(name);
    if (claim == claims.end()) return std::nullopt;
    if (!claim->is_number()) {
        wrong = true;
        return std::nullopt;
    }
    // Kept as a double, so fractional seconds survive and a huge claim cannot overflow an integer.
    return claim->get<double>() * 1000.0;
}

}  // namespace

bool IsPrintableText(std::string_view text) {
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as below 0x20, and with them all non-ASCII UTF-8.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool SignedTokenVerifier::FirstUse(const std::string& id, int64_t expiresAtMs, int64_t nowMs) {
    std::lock_guard lock(usedMutex_);
    // The multimap's first entry has the earliest expiry, so the loop stops at the first id that
    // must still be remembered.
    while (!usedByExpiry_.empty() && usedByExpiry_.begin()->first <= nowMs) {
        used_.erase(usedByExpiry_.begin()->second);
        usedByExpiry_.erase(usedByExpiry_.begin());
    }
    // emplace leaves an existing entry alone and reports false. The expiry index gets its entry
    // only after a real insertion, which keeps the two maps in step.
    if (!used_.emplace(id, expiresAtMs).second) return false;
    usedByExpiry_.emplace(expiresAtMs, id);
    return true;
}

std::optional<Identity> SignedTokenVerifier::Verify(const std::string& token, int64_t nowMs,
                                                    std::string& reason) {
    auto unverified = PeekJwtClaims(token);
    if (!unverified) {
        reason = "not a signed identity token";
        return std::nullopt;
    }
    auto iss = unverified->find("iss");
    std::string issuer =
        iss != unverified->end() && iss->is_string() ? iss->get<std::string>() : "";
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
    // One flag serves all three claims: a call sets it but never clears it, so a single test
    // afterwards covers them.
    bool wrongType = false;
    auto expMs = TimeClaimMs(*claims, "exp", wrongType);
    auto iatMs = TimeClaimMs(*claims, "iat", wrongType);
    auto nbfMs = TimeClaimMs(*claims, "nbf", wrongType);
    if (!expMs || wrongType) {
        reason = wrongType ? "the token's times are not numbers" : "the token has no expiry";
        return std::nullopt;
    }
    const double now = static_cast<double>(nowMs);
    if (*expMs <= now) {
        reason = "the token has expired";
        return std::nullopt;
    }
    // Only the start times get the allowance: an "iat" 60 s ahead still passes and one 61 s ahead
    // is refused, while "exp" is compared with the plain time above.
    const double latestStart = now + static_cast<double>(CLOCK_ALLOWANCE_MS);
    if ((iatMs && *iatMs > latestStart) || (nbfMs && *nbfMs > latestStart)) {
        reason = "the token is not valid yet";
        return std::nullopt;
    }
    auto sub = claims->find("sub");
    if (sub == claims->end() || !sub->is_string() || sub->get<std::string>().empty()) {
        reason = "the token names no subject";
        return std::nullopt;
    }
    // The id is optional, but a present one must be text to join the used-token key. There "jti "
    // and "sig " keep the two kinds of key apart.
    auto jti = claims->find("jti");
    if (jti != claims->end() && !jti->is_string()) {
        reason = "the token's id is not a text";
        return std::nullopt;
    }
    // Tokens without an id are told apart by their signature, which no one else can make.
    std::string id = trusted->provider + " " +
                     (jti != claims->end() ? "jti " + jti->get<std::string>()
                                           : "sig " + Sha256Hex(token.substr(token.rfind('.'))));
    // Kept until the token expires (the clamp only keeps the conversion defined).
    if (!FirstUse(id, static_cast<int64_t>(std::min(*expMs, 9.0e15)), nowMs)) {
        reason = "the token was already used";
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
    // The store is asked by hash, so the code itself is not passed to it.
    auto account = store_.ConsumeDevelopmentCode(Sha256Hex(code), nowMs);
    if (!account) {
        reason = "the authorisation code is unknown, used or expired";
        return std::nullopt;
    }
    return Identity{DEVELOPMENT_CODE_PROVIDER, *account};
}

}  // namespace wg::server
