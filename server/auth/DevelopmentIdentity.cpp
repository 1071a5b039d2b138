/*
 * Issues the development sign-in credentials and manages the key that signs them. Codes are random
 * and recorded in the store as hashes, while tokens are signed JWTs that carry their own claims
 * and leave no record here. Processes given the same key file end up with the same key: whichever
 * links its file first wins, and the others read that one.
 */
#include "server/auth/DevelopmentIdentity.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/auth/TokenCrypto.h"
#include "server/storage/GameStore.h"

namespace wg::server {
namespace {

// Codes expire on a millisecond clock (300,000) and tokens on a second clock (600); keep the units
// apart.
constexpr int64_t CODE_LIFETIME_MS = 5 * 60 * 1000;
constexpr int64_t TOKEN_LIFETIME_S = 10 * 60;

// Writes the key under a private temporary name and links it into place: the link fails when
// another process got there first, and nobody ever reads a half-written key.
bool PublishKey(const std::filesystem::path& file, const std::string& pem) {
    // The temporary file sits in the target's own folder because a hard link cannot cross file
    // systems.
    auto temporary = file;
    temporary += ".tmp" + RandomHex(8);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write the development key " + file.string() + ": " +
                                 std::strerror(errno));
    // The data is flushed to disk before the link makes the key visible under its final name.
    bool written =
        ::write(fd, pem.data(), pem.size()) == static_cast<ssize_t>(pem.size()) && ::fsync(fd) == 0;
    ::close(fd);
    bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
    // Saved at once, as unlink may overwrite errno.
    int linkError = errno;
    ::unlink(temporary.c_str());
    if (!written) throw std::runtime_error("cannot write the development key " + file.string());
    // EEXIST is no failure: it means another process published first, and the false result tells
    // the caller to read that key.
    if (!linked && linkError != EEXIST)
        throw std::runtime_error("cannot write the development key " + file.string() + ": " +
                                 std::strerror(linkError));
    return linked;
}

}  // namespace

bool IsValidAccountName(const std::string& account) {
    if (account.empty() || account.size() > 64) return false;
    for (char c : account) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

RsaKey DevelopmentIdentity::LoadOrCreateKey(const std::optional<std::filesystem::path>& file) {
    if (!file) return RsaKey::Generate();
    if (!std::filesystem::exists(*file)) {
        auto key = RsaKey::Generate();
        // The generated key is used only if this process won the link; otherwise it is dropped and
        // the winner's file is read below.
        if (PublishKey(*file, key.PrivatePem())) return key;
    }
    return RsaKey::FromPrivatePem(ReadKeyFile(*file));
}

std::string DevelopmentIdentity::IssueCode(const std::string& account, int64_t nowMs) {
    std::string code = RandomHex(DEVELOPMENT_CODE_HEX_LENGTH / 2);
    // The store receives only the code's hash; the plain code exists just in the return value.
    store_.StoreDevelopmentCode(Sha256Hex(code), account, nowMs + CODE_LIFETIME_MS);
    return code;
}

std::string DevelopmentIdentity::IssueToken(const std::string& account, int64_t nowMs) const {
    // JWT times are whole seconds: nowMs 90,500 gives iat 90 and exp 690.
    int64_t now = nowMs / 1000;
    return SignJwt({{"iss", DEVELOPMENT_ISSUER},
                    {"aud", audience_},
                    {"sub", account},
                    {"iat", now},
                    {"exp", now + TOKEN_LIFETIME_S},
                    // Each token signs in once: two asked for in the same second must differ.
                    {"jti", RandomHex(16)}},
                   key_);
}

}  // namespace wg::server
