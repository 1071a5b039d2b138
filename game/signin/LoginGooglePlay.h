#pragma once
// Sign-in through Google Play Games: the silent sign-in first, the interactive one if that
// fails, then a server authorisation code. One Login makes at most one attempt of each.
// Made with std::make_shared: the platform's callbacks hold on to it weakly, so a provider
// that goes away while the platform is answering is simply not answered.
#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "game/signin/ILoginSSO.h"
#include "services/signin/PlayGamesPlatform.h"

namespace signin {

class LoginGooglePlay final : public ILoginSSO,
                              public std::enable_shared_from_this<LoginGooglePlay> {
public:
    SSOType Type() const override { return SSOType::GooglePlay; }
    wg::Task<std::optional<std::string>> Login() override;

private:
    using Status = wg::services::PlayGamesPlatform::SignInStatus;
    // Each callback of a sign-in attempt runs this on its own.
    void OnAuthenticated(Status status);
    std::function<void(Status)> Callback();
    wg::Task<void> CompleteWithServerCode(wg::TaskSource<std::optional<std::string>> result);

    wg::TaskSource<std::optional<std::string>> _loginTaskCompletionSource;
    bool _didManualAttempt = false;
};

}  // namespace signin
