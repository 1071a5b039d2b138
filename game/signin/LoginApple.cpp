#include "game/signin/LoginApple.h"

#include "engine/core/Log.h"
#include "game/core/Prefs.h"
#include "game/presentation/UpdateCaller.h"

namespace signin {
namespace {

using Manager = wg::services::AppleAuthManager;

// The host the manager's update was last given to: the host lives with its scene, so a login
// after a scene change registers the update again, or no callback would ever arrive.
wg::Ref<UpdateCaller> updateHost;

std::string Describe(const Manager::Error& error) {
    return std::string(Manager::Name(error.code)) + " " + error.text;
}

}  // namespace

void LoginApple::ResetSession() {
    // Both go together: with updateHost empty, the next EnsureManager registers an update for the
    // new manager even if the host is unchanged.
    authManager.reset();
    updateHost.Reset();
}

void LoginApple::EnsureManager() {
    if (!authManager) {
        authManager = std::make_shared<Manager>();
        authManager->SetCredentialsRevokedCallback([](const std::string& reason) {
            wg::Log::Info("Received revoked callback " + reason);
            Prefs::DeleteKey(AppleUserIdKey);
        });
    }
    if (!updateHost || updateHost != wg::Current<UpdateCaller>::Get()) {
        std::weak_ptr<Manager> manager = authManager;
        UpdateCaller::AddUpdateCallback([manager] {
            if (auto live = manager.lock()) live->Update();
        });
        updateHost = wg::Current<UpdateCaller>::Get();
    }
}

wg::Task<std::optional<std::string>> LoginApple::Login() {
    if (!Manager::IsCurrentPlatformSupported()) co_return std::nullopt;
    // Keeps this object alive across the awaits below; the provider must already be owned by a
    // shared_ptr.
    auto keepAlive = shared_from_this();
    // A token from an earlier call must not be returned if this attempt yields none.
    idToken.reset();
    EnsureManager();
    if (Prefs::HasKey(AppleUserIdKey)) {
        wg::Log::Info("Apple User Id available, getting the credential status for it.");
        // False means the query itself failed: the login ends and the stored id is kept. Any state
        // that was answered leads to the full sign-in.
        if (!co_await CheckStoredCredential(Prefs::GetString(AppleUserIdKey)))
            co_return std::nullopt;
        co_await AppleSignIn();
    } else {
        wg::Log::Info("Do not have an stored Apple User Id, attempting a quick login.");
        if (!co_await QuickLogin()) co_await AppleSignIn();
    }
    wg::Log::Info("IdentityToken found for AppleId. Proceeding with authorization.");
    co_return idToken;
}

// The result says whether an answer came, not whether the user is authorised.
wg::Task<bool> LoginApple::CheckStoredCredential(std::string userId) {
    wg::TaskSource<bool> taskCompletion;
    authManager->GetCredentialState(
        userId,
        [taskCompletion](Manager::CredentialState state) mutable {
            // Any state but an authorised one (a transferred account, say) means this user
            // must sign in afresh; otherwise the login would wait for an answer forever.
            if (state != Manager::CredentialState::Authorized) Prefs::DeleteKey(AppleUserIdKey);
            taskCompletion.SetResult(true);
        },
        [taskCompletion](const Manager::Error& error) mutable {
            wg::Log::Warning("Error while trying to get credential state " + Describe(error));
            taskCompletion.SetResult(false);
        });
    co_return co_await taskCompletion.GetTask();
}

wg::Task<bool> LoginApple::QuickLogin() {
    return CredentialRequest("Quick Login Failed ", [](auto onCredential, auto onError) {
        authManager->QuickLogin(std::move(onCredential), std::move(onError));
    });
}

wg::Task<bool> LoginApple::AppleSignIn() {
    return CredentialRequest("Sign in with Apple failed ", [](auto onCredential, auto onError) {
        authManager->LoginWithAppleId(Manager::IncludeFullName | Manager::IncludeEmail,
                                      std::move(onCredential), std::move(onError));
    });
}

wg::Task<bool> LoginApple::CredentialRequest(
    std::string failureLine,
    std::function<void(Manager::CredentialCallback, Manager::ErrorCallback)> start) {
    // Both callbacks hold copies that complete the same task, whichever is called.
    wg::TaskSource<bool> taskCompletion;
    std::weak_ptr<LoginApple> self = weak_from_this();
    start(
        [self, taskCompletion](const Manager::Credential& credential) mutable {
            // The token is stored before the result is set, since Login reads idToken as soon as
            // it resumes.
            if (auto login = self.lock()) login->OnCredential(credential);
            taskCompletion.SetResult(true);
        },
        [failureLine, taskCompletion](const Manager::Error& error) mutable {
            wg::Log::Warning(failureLine + Describe(error));
            taskCompletion.SetResult(false);
        });
    co_return co_await taskCompletion.GetTask();
}

void LoginApple::OnCredential(const Manager::Credential& credential) {
    // Another kind of credential leaves idToken empty though the request still answers true, so
    // Login returns nothing.
    if (!credential.isAppleIdCredential) return;
    Prefs::SetString(AppleUserIdKey, credential.user);
    idToken = std::string(credential.identityToken.begin(), credential.identityToken.end());
}

}  // namespace signin
