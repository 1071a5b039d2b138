#include "game/signin/LoginGooglePlay.h"

#include <memory>

#include "engine/core/Log.h"

namespace signin {

using wg::services::PlayGamesPlatform;

std::string ToString(SSOType type) {
    switch (type) {
        case SSOType::None:
            return "None";
        case SSOType::GooglePlay:
            return "GooglePlay";
        case SSOType::Apple:
            return "Apple";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

wg::Task<std::optional<std::string>> LoginGooglePlay::Login() {
    PlayGamesPlatform::Activate();
    // Replaced before Authenticate, so a callback that answers at once completes this call's
    // source and not that of an earlier login.
    _loginTaskCompletionSource = {};
    auto result = _loginTaskCompletionSource;
    PlayGamesPlatform::Authenticate(Callback());
    std::optional<std::string> code = co_await result.GetTask();
    // Cleared once the answer is in, so the next Login can fall back to the manual attempt again.
    _didManualAttempt = false;
    co_return code;
}

std::function<void(LoginGooglePlay::Status)> LoginGooglePlay::Callback() {
    return [self = weak_from_this()](Status status) {
        if (auto login = self.lock()) login->OnAuthenticated(status);
    };
}

void LoginGooglePlay::OnAuthenticated(Status status) {
    if (status == Status::Success) {
        wg::Log::Info("Login with Google Play games successful.");
        // The source is passed by value, which ties the code to this attempt even if the member is
        // replaced while the server answers.
        CompleteWithServerCode(_loginTaskCompletionSource);
        return;
    }
    if (!_didManualAttempt) {
        wg::Log::Info("Trying to manually authenticate instead.");
        _didManualAttempt = true;
        PlayGamesPlatform::ManuallyAuthenticate(Callback());
        return;
    }
    wg::Log::Warning("Login Unsuccessful: Failed to retrieve Google play games authorization code");
    _loginTaskCompletionSource.SetResult(std::nullopt);
}

wg::Task<void> LoginGooglePlay::CompleteWithServerCode(
    wg::TaskSource<std::optional<std::string>> result) {
    wg::TaskSource<std::optional<std::string>> access;
    PlayGamesPlatform::RequestServerSideAccess(true, [access](
                                                         std::optional<std::string> code) mutable {
        wg::Log::Info(std::string("Server Side Access Token ") + (code ? "" : "not") + " found.");
        access.SetResult(std::move(code));
    });
    std::optional<std::string> code = co_await access.GetTask();
    result.SetResult(std::move(code));
}

}  // namespace signin
