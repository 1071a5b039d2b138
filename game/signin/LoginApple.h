#pragma once
// Sign-in with Apple: with a remembered Apple user, its credential state decides whether the
// full sign-in runs; without one a quick login is tried first. The user identifier is kept in
// the plain preference entry "AppleUserId" between launches. Made with std::make_shared (the
// platform's callbacks hold on to it weakly).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/signin/ILoginSSO.h"
#include "services/signin/AppleAuthManager.h"

namespace signin {

class LoginApple final : public ILoginSSO, public std::enable_shared_from_this<LoginApple> {
public:
    static constexpr const char* AppleUserIdKey = "AppleUserId";

    // Shared by every provider and created on first use; its per-frame update delivers the
    // platform's callbacks.
    static inline std::shared_ptr<wg::services::AppleAuthManager> authManager;

    SSOType Type() const override { return SSOType::Apple; }
    wg::Task<std::optional<std::string>> Login() override;

    // Forgets the manager (tests start from a fresh process).
    static void ResetSession();

private:
    using Manager = wg::services::AppleAuthManager;

    static void EnsureManager();
    wg::Task<bool> CheckStoredCredential(std::string userId);
    wg::Task<bool> QuickLogin();
    // The full sign-in, asking for the name and e-mail address.
    wg::Task<bool> AppleSignIn();
    // Starts a request that answers with a credential (yes) or an error (no, logged after
    // `failureLine`).
    wg::Task<bool> CredentialRequest(
        std::string failureLine,
        std::function<void(Manager::CredentialCallback, Manager::ErrorCallback)> start);
    // Keeps the user and the token of an Apple ID credential.
    void OnCredential(const Manager::Credential& credential);

    std::optional<std::string> idToken;
};

}  // namespace signin
