#include "game/signin/CirrusAuth.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlainPrefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PlayerData.h"
#include "game/core/PlayerNotices.h"
#include "game/core/SceneNames.h"
#include "game/core/SignInState.h"
#include "game/persistence/AccountSyncState.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/startup/SceneController.h"
#include "services/gameservices/GameServicesClient.h"

namespace signin {
namespace {

using wg::services::GameServices;
using wg::services::InitState;

// Read afresh at every step: another client may be installed meanwhile.
wg::services::GameServicesClient& Client() {
    return GameServices::Client();
}

// Completes in the next frame: a task's way of waiting a frame.
wg::Task<void> NextFrame() {
    wg::TaskSource<void> next;
    wg::MainThread::Post([next]() mutable { next.SetResult(); });
    return next.GetTask();
}

void RegisterHandlers() {
    Client().SetListeners({
        [] { CirrusAuth::OnSignedIn(); },
        [] { CirrusAuth::OnExpired(); },
        [](const wg::services::ServicesError& error) { CirrusAuth::OnSignInFailed(error); },
        [] { CirrusAuth::OnSignedOut(); },
    });
}

wg::Task<void> InitializeInBackground() {
    try {
        co_await CirrusAuth::TryToInitialize();
    } catch (const std::exception& error) {
        wg::Log::Warning(std::string("Game services not available: ") + error.what());
    }
}

}  // namespace

// ---- State ---------------------------------------------------------------------------------

void CirrusAuth::SetIsProcessing(bool processing) {
    _isProcessing = processing;
    // The engine has one UI input dispatcher; the one switched off is the one switched on
    // again, or, should the engine have been replaced meanwhile, its successor's.
    if (auto* events = wg::ui::EventSystem::Current()) events->SetEnabled(!processing);
}

bool CirrusAuth::IsAuthenticated() {
    return IsPlayerSignedIn();
}

CirrusAuth& CirrusAuth::Ensure() {
    if (CirrusAuth* live = survivor_.Get()) return *live;
    wg::GameObject& object = wg::GameObject::Create("CirrusAuth");
    wg::MarkSurvivesSceneLoad(object);
    survivor_ = &object.AddComponent<CirrusAuth>();
    return *survivor_;
}

void CirrusAuth::ResetSession() {
    quiet_ = false;
    retryIn_ = 0;
    retries_ = 0;
    _isProcessing = false;
    _playingFailedAuthorization = false;
    _loginSSO.reset();
    survivor_.Reset();
}

// ---- Moments -------------------------------------------------------------------------------

void CirrusAuth::OnCreate() {
    InitializeInBackground();
}

void CirrusAuth::OnEnable() {
    sceneChangedToken_ = wg::SceneManager::Current().SubscribeActiveSceneChanged(
        [](const wg::Scene& previous, const wg::Scene& next) {
            OnActiveSceneChanged(previous, next);
        });
}

void CirrusAuth::OnDisable() {
    if (sceneChangedToken_ != 0)
        wg::SceneManager::Current().UnsubscribeActiveSceneChanged(sceneChangedToken_);
    sceneChangedToken_ = 0;
}

void CirrusAuth::OnQuit() {
    // A player who ends signed in (or still trying to be) is signed in again at the next launch.
    if (!wg::PlainPrefs::Default().ReadOnly())
        AccountSyncState::SetResumeSignIn(IsAuthenticated() || _playingFailedAuthorization);
    wg::PlainPrefs::Default().Save();
    CirrusCloudSave::OnApplicationQuit();
}

void CirrusAuth::OnFrame() {
    const double seconds = wg::Time::UnscaledDeltaTime();
    CirrusCloudSave::Tick(seconds);
    if (retryIn_ <= 0) return;
    retryIn_ -= seconds;
    if (retryIn_ > 0) return;
    retryIn_ = 0;
    if (_playingFailedAuthorization && _loginSSO && !_isProcessing && !IsAuthenticated())
        SignInQuietly(_loginSSO);
}

void CirrusAuth::ScheduleSignInRetry() {
    // Seconds at first, then tens of seconds.
    constexpr double kBackOffSeconds[] = {3, 10, 30, 60};
    retryIn_ = kBackOffSeconds[std::min<std::size_t>(retries_, std::size(kBackOffSeconds) - 1)];
    ++retries_;
}

void CirrusAuth::OnActiveSceneChanged(const wg::Scene&, const wg::Scene& next) {
    if (_playingFailedAuthorization && next.Name() == kLevelSelectScene && _loginSSO)
        LoginViaSSO(_loginSSO);
}

// ---- Signing in ----------------------------------------------------------------------------

wg::Task<void> CirrusAuth::TryToInitialize() {
    // A start already under way (the one made on creation) is waited for rather than left
    // behind: a sign-in must not notify before the handlers are registered.
    while (Client().State() == InitState::Initialising)
        co_await NextFrame();
    if (Client().State() == InitState::Initialised) co_return;
    co_await Client().Initialise();
    if (Client().State() == InitState::Initialised) RegisterHandlers();
}

void CirrusAuth::LoginViaSSO(std::shared_ptr<ILoginSSO> loginSSO) {
    Login(std::move(loginSSO), false);
}

void CirrusAuth::SignInQuietly(std::shared_ptr<ILoginSSO> loginSSO) {
    if (_isProcessing) return;
    Login(std::move(loginSSO), true);
}

wg::Task<void> CirrusAuth::Login(std::shared_ptr<ILoginSSO> loginSSO, bool quiet) {
    _loginSSO = loginSSO;
    if (wg::PlainPrefs::Default().ReadOnly()) {
        // Nothing this copy does is kept, so nothing of it may reach the account either.
        wg::Log::Warning("Not signing in: another copy of the game holds the profile");
        if (!quiet) OnPlayAsAuthorizedUser();
        co_return;
    }
    if (_isProcessing) {
        // The player pressed while a quiet sign-in runs: it becomes the player's, input off.
        if (!quiet && quiet_) {
            quiet_ = false;
            SetIsProcessing(true);
        }
        co_return;
    }
    quiet_ = quiet;
    if (quiet) {
        // A failure stays quiet and is tried again later; success keeps the scene.
        _isProcessing = true;
    } else {
        SetIsProcessing(true);
    }
    std::string unreachable;
    try {
        co_await TryToInitialize();
    } catch (const std::exception& error) {
        unreachable = error.what();
    }
    if (!unreachable.empty()) {
        // The same way out as a refused sign-in: play on, and try again later.
        wg::Log::Warning("Could not reach the game services: " + unreachable);
        SetIsProcessing(false);
        if (!_playingFailedAuthorization && !quiet_) ShowSyncFailure();
        ScheduleSignInRetry();
        co_return;
    }
    if (Client().IsSignedIn()) {
        wg::Log::Info("User is already signed in with Cirrus. Aborting.");
        SetIsProcessing(false);
        // A returning player signed in at launch presses the button to go on into the game.
        if (!quiet_ && CirrusCloudSave::ProfileFor(Client().PlayerId()) == PlayerData::ID &&
            wg::SceneManager::Current().ActiveScene().Name() == kTitleScene)
            OnPlayAsAuthorizedUser();
        co_return;
    }
    std::optional<std::string> token;
    try {
        token = co_await loginSSO->Login();
    } catch (const std::exception& error) {
        wg::Log::Warning(std::string("Sign-in provider failed: ") + error.what());
        SetIsProcessing(false);
        ScheduleSignInRetry();
        co_return;
    }
    if (!token) {
        wg::Log::Warning("Token is null. Exiting login with failure.");
        SetIsProcessing(false);
        if (!_playingFailedAuthorization && !quiet_) ShowSyncFailure();
        ScheduleSignInRetry();
        co_return;
    }
    co_await SignIn(loginSSO->Type(), std::move(*token));
}

wg::Task<void> CirrusAuth::SignIn(SSOType type, std::string token) {
    wg::Log::Info("Using " + ToString(type) + " to Authenticate with Cirrus.");
    try {
        switch (type) {
            case SSOType::Apple:
                co_await Client().SignInWithAppleToken(std::move(token));
                break;
            case SSOType::GooglePlay:
                co_await Client().SignInWithGooglePlayCode(std::move(token));
                break;
            default:
                wg::Log::Error("Incorrect SSOType found! Aborting authentication.");
                ShowTroubleConnecting();
                SetIsProcessing(false);
                co_return;
        }
    } catch (const std::exception& error) {
        // The sign-in-failed notification shows the popup.
        wg::Log::Warning(std::string("Sign-in with Cirrus failed: ") + error.what());
        SetIsProcessing(false);
        ScheduleSignInRetry();
    }
    // On success the signed-in notification carries the flow on; input stays blocked.
}

// ---- Notifications -------------------------------------------------------------------------

void CirrusAuth::OnSignedIn() {
    SynchroniseAndEnter();
}

wg::Task<void> CirrusAuth::SynchroniseAndEnter() {
    wg::Log::Info("Authenticated with Cirrus: " + Client().PlayerId());
    const bool retrying = std::exchange(_playingFailedAuthorization, false);
    retryIn_ = 0;
    retries_ = 0;
    const std::string profileBefore = PlayerData::ID;
    if (quiet_ && PlayerData::IS_INITIALIZED && PlayerData::ID == PlayerData::BASE_ID) {
        // The player went on as a guest meanwhile: a guest's play involves no account.
        wg::Log::Info("Playing as a guest; not using the account signed in meanwhile");
        quiet_ = false;
        _isProcessing = false;
        try {
            co_await Client().SignOut();
        } catch (const std::exception& error) {
            wg::Log::Warning(std::string("Sign-out failed: ") + error.what());
        }
        co_return;
    }
    // A sync that fails leaves the player signed in and playing: nothing is uploaded until a
    // download has completed, and the sync is tried again in the background.
    const bool synced = co_await CirrusCloudSave::Init();
    if (CirrusCloudSave::MergedGuestProgress()) ShowGuestProgressMerged();
    if (std::exchange(quiet_, false)) {
        // The scene stays; the profile is reopened only if the sign-in changed it.
        if (PlayerData::ID != profileBefore && PlayerData::IS_INITIALIZED)
            PlayerData::StartPlayingGame(false);
        _isProcessing = false;
        co_return;
    }
    if (!synced && !retrying) ShowTroubleConnecting();
    OnPlayAsAuthorizedUser();
    SetIsProcessing(false);
}

void CirrusAuth::OnSignInFailed(const wg::services::ServicesError& error) {
    if (!_playingFailedAuthorization && !quiet_) ShowSyncFailure();
    quiet_ = false;
    SetIsProcessing(false);
    wg::Log::Warning(std::string("Cirrus sign-in failed: ") + error.what());
}

void CirrusAuth::OnExpired() {
    SetIsProcessing(false);
    wg::Log::Info("Cirrus Authentication has expired. Retrying authentication.");
    _playingFailedAuthorization = true;
    // Signed in again silently, and the uploads carry on.
    if (_loginSSO) SignInQuietly(_loginSSO);
}

void CirrusAuth::OnSignedOut() {
    SetIsProcessing(false);
    wg::Log::Warning("Signed out of Cirrus Authentication!");
}

void CirrusAuth::OnPlayAsAuthorizedUser() {
    PlayerData::StartPlayingGame(false);
    LoadNextSceneWhenFree();
}

wg::Task<void> CirrusAuth::LoadNextSceneWhenFree() {
    // A retry runs while the change into "levelselect" is still fading in, and the scene
    // controller ignores requests made during a change.
    while (wg::Current<SceneController>::Get() && wg::Current<SceneController>::Get()->IsChangingScene())
        co_await NextFrame();
    // The player may have gone on meanwhile (to the creator, the last scene): stay there.
    const wg::SceneManager& scenes = wg::SceneManager::Current();
    if (scenes.ActiveScene().BuildIndex() + 1 >= scenes.SceneCountInBuild()) {
        wg::Log::Info("Signed in; staying in " + scenes.ActiveScene().Name());
        co_return;
    }
    if (SceneController* flow = wg::Current<SceneController>::Get()) flow->LoadNextScene();
}

void CirrusAuth::OnProceedFailedSignedIn() {
    wg::Log::Info(
        "Failed to Authenticate with Cirrus. Proceeding with game but retrying to authorize.");
    OnPlayAsAuthorizedUser();
    SetIsProcessing(false);
    _playingFailedAuthorization = true;
}

void CirrusAuth::ShowSyncFailure() {
    if (!Installed<PlayerNotices>::Get().AskToPlayOnUnsynced([] { OnProceedFailedSignedIn(); }))
        wg::Log::Warning("Sign-in failed and no menus to say so");
}

void CirrusAuth::ShowGuestProgressMerged() {
    if (!Installed<PlayerNotices>::Get().Notify(
            "Progress Added", "Your progress as a guest has been added to your account."))
        wg::Log::Info("Guest progress added to the account; no menus to say so");
}

void CirrusAuth::ShowTroubleConnecting() {
    Installed<PlayerNotices>::Get().TroubleConnecting();
}

}  // namespace signin
