#pragma once
// Desktop stand-in of the Google Play Games sign-in plugin: the operations the game uses, with
// callbacks on the main thread. The server authorisation code comes from the backend's
// development identity for the device account; SignInStandIns says how it answers.
#include <functional>
#include <optional>
#include <string>

namespace wg::services {

class PlayGamesPlatform {
public:
    enum class SignInStatus { Success, Canceled, InternalError };

    static void Activate();
    static bool IsActivated();
    // The silent sign-in.
    static void Authenticate(std::function<void(SignInStatus)> callback);
    // The interactive sign-in.
    static void ManuallyAuthenticate(std::function<void(SignInStatus)> callback);
    // A one-time server authorisation code, or nothing.
    static void RequestServerSideAccess(bool forceRefreshToken,
                                        std::function<void(std::optional<std::string>)> callback);
};

}  // namespace wg::services
