#pragma once
// The desktop's stand-in for the phone platforms' accounts: it issues one-time authorisation
// codes and signed identity tokens for any named device account. Anyone who can reach it can be
// any player, so the server enables it only when told to (the game's embedded server does).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/auth/IdentityVerifier.h"

namespace wg::server {

constexpr size_t DEVELOPMENT_CODE_HEX_LENGTH = 32;
constexpr const char* DEVELOPMENT_CODE_PROVIDER = "development-googleplay";
constexpr const char* DEVELOPMENT_TOKEN_PROVIDER = "development-apple";
constexpr const char* DEVELOPMENT_ISSUER = "wordgame-services-development";

// Letters, digits, '_', '-' and '.', 1 to 64 of them.
bool IsValidAccountName(const std::string& account);

class DevelopmentIdentity {
public:
    // The signing key: read from `file`, or generated and written there (readable by its owner
    // only) when the file does not exist yet, so that several processes share one key. Without a
    // file the key lives only as long as the process. Throws std::runtime_error on a bad file.
    static RsaKey LoadOrCreateKey(const std::optional<std::filesystem::path>& file);

    DevelopmentIdentity(GameStore& store, RsaKey key, std::string audience)
        : store_(store), key_(std::move(key)), audience_(std::move(audience)) {}

    // A code that signs `account` in once within the next few minutes.
    std::string IssueCode(const std::string& account, int64_t nowMs);
    // An identity token for `account`, signed by the development key.
    std::string IssueToken(const std::string& account, int64_t nowMs) const;
    TrustedIssuer Issuer() const { return {DEVELOPMENT_ISSUER, key_, DEVELOPMENT_TOKEN_PROVIDER}; }

private:
    GameStore& store_;
    RsaKey key_;
    std::string audience_;
};

}  // namespace wg::server
