#pragma once
// Opens the player's game-services account: initialises the services, takes a token from a
// sign-in provider, signs the account in with it, runs the first cloud synchronisation and
// then lets the player into the game with the signed-in profile. All UI input is blocked
// while it works. After a failure the player may play on, and the sign-in is tried again
// each time "levelselect" opens. On application quit it flushes the device's preference
// store and writes the snapshot of what has not reached the cloud.
//
// All its state is static, shared by every copy. One copy outlives scene loads (Ensure), so
// that the retries and the quit moment reach it in every scene.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/signin/ILoginSSO.h"

namespace wg {
class Scene;
}
namespace wg::services {
class ServicesError;
}

namespace signin {

class CirrusAuth : public wg::Component {
public:
    // A sign-in is in progress. Setting it true switches the UI input off; false switches it
    // on again.
    static bool IsProcessing() { return _isProcessing; }
    static void SetIsProcessing(bool processing);
    // The services are initialised and the account is signed in.
    static bool IsAuthenticated();
    // Playing on without the account; the sign-in is retried on entering "levelselect".
    static bool PlayingFailedAuthorization() { return _playingFailedAuthorization; }

    // The copy that survives scene loads, made on first use.
    static CirrusAuth& Ensure();
    // Back to a fresh process (tests).
    static void ResetSession();

    static wg::Task<void> TryToInitialize();
    // Starts a sign-in through `loginSSO` and returns at once.
    static void LoginViaSSO(std::shared_ptr<ILoginSSO> loginSSO);
    // A sign-in the player did not ask for (a returning player at launch, a session that
    // expired, a retry after a failure): the input stays on, no popup shows, and success
    // synchronises without changing the scene.
    static void SignInQuietly(std::shared_ptr<ILoginSSO> loginSSO);

    // The account notifications.
    static void OnSignedIn();
    static void OnExpired();
    static void OnSignInFailed(const wg::services::ServicesError& error);
    static void OnSignedOut();

    static void OnPlayAsAuthorizedUser();
    // The sync-failure popup's action: play on with the start-up profile, retry later.
    static void OnProceedFailedSignedIn();
    static void OnActiveSceneChanged(const wg::Scene& previous, const wg::Scene& next);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnQuit() override;
    void OnFrame() override;

private:
    static wg::Task<void> Login(std::shared_ptr<ILoginSSO> loginSSO, bool quiet);
    static void ScheduleSignInRetry();
    static wg::Task<void> SignIn(SSOType type, std::string token);
    static wg::Task<void> SynchroniseAndEnter();
    static wg::Task<void> LoadNextSceneWhenFree();
    static void ShowSyncFailure();
    static void ShowTroubleConnecting();
    static void ShowGuestProgressMerged();

    int sceneChangedToken_ = 0;

    static inline bool _isProcessing = false;
    static inline bool _playingFailedAuthorization = false;
    static inline std::shared_ptr<ILoginSSO> _loginSSO;
    static inline bool quiet_ = false;  // the sign-in under way is a quiet one
    static inline double retryIn_ = 0;
    static inline int retries_ = 0;
    static inline wg::Ref<CirrusAuth> survivor_;
};

}  // namespace signin
