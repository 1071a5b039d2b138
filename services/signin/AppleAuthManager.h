#pragma once
// Desktop stand-in of the Sign in with Apple plugin. Its callbacks are held until the game
// calls Update (once per frame), which is how the plugin brings them to the main thread. The
// identity token comes from the backend's development identity for the device account;
// SignInStandIns says how it answers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wg::services {

// Made with std::make_shared: a token fetch in flight holds on to it weakly.
class AppleAuthManager : public std::enable_shared_from_this<AppleAuthManager> {
public:
    enum class CredentialState { Revoked, Authorized, NotFound, Transferred };
    enum class AuthorizationErrorCode { Canceled, Failed, InvalidResponse, NotHandled, Unknown };
    enum LoginOptions { None = 0, IncludeFullName = 1, IncludeEmail = 2 };

    struct Error {
        AuthorizationErrorCode code = AuthorizationErrorCode::Unknown;
        std::string text;
    };
    // An Apple ID credential carries the user and the identity token; other kinds (a stored
    // password, say) carry neither.
    struct Credential {
        bool isAppleIdCredential = false;
        std::string user;
        std::vector<std::uint8_t> identityToken;
    };

    using ErrorCallback = std::function<void(const Error&)>;
    using CredentialCallback = std::function<void(const Credential&)>;

    static bool IsCurrentPlatformSupported();
    static const char* Name(AuthorizationErrorCode code);

    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback);
    // Delivers the callbacks that are due.
    void Update();

    void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> onState,
                            ErrorCallback onError);
    void QuickLogin(CredentialCallback onCredential, ErrorCallback onError);
    void LoginWithAppleId(int options, CredentialCallback onCredential, ErrorCallback onError);

    // As if the platform revoked the credential while the game runs.
    void Revoke(const std::string& reason);

private:
    void Deliver(std::function<void()> callback);
    // Asks the development identity for a token and answers with a credential or an error.
    void AnswerWithToken(CredentialCallback onCredential, ErrorCallback onError);

    struct Pending {
        double due = 0;
        std::function<void()> callback;
    };
    std::vector<Pending> pending_;
    std::function<void(const std::string&)> revoked_;
};

}  // namespace wg::services
