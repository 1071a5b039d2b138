/*
 * Takes the player from a confirmation popup through the server's deletion to a device that plays
 * on as a guest. Ask starts a coroutine that checks for the answer frame by frame; after a yes,
 * Delete calls the server first and ForgetOnDevice clears the local records afterwards. The static
 * running_ keeps two runs from overlapping, and CirrusAuth's processing flag switches UI input off
 * during the server call.
 */
#include "game/signin/AccountDeletion.h"

#include <exception>

#include "engine/core/Current.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNames.h"
#include "game/core/Prefs.h"
#include "game/menus/MenuController.h"
#include "game/menus/Popup.h"
#include "game/persistence/AccountSyncState.h"
#include "game/persistence/CirrusCloudSave.h"
#include "game/persistence/LocalProfile.h"
#include "game/signin/CirrusAuth.h"
#include "services/gameservices/GameServicesClient.h"

namespace signin {
namespace {

constexpr const char* kConfirmTitle = "Delete Account?";
constexpr const char* kConfirmBody =
    "This deletes your account for good: your cloud save, your sessions on every device and the "
    "analytics kept for it. This device goes on with its guest progress.";

// The posted callback completes the task, so a loop that awaits it lets frames run between two
// checks.
wg::Task<void> NextFrame() {
    wg::TaskSource<void> next;
    wg::MainThread::Post([next]() mutable { next.SetResult(); });
    return next.GetTask();
}

void Say(const char* title, const std::string& body) {
    if (wg::Current<MenuController>::Get()) {
        wg::Current<MenuController>::Get()->OnPopupDefault(title, body);
    } else {
        wg::Log::Info(std::string(title) + ": " + body);
    }
}

}  // namespace

bool AccountDeletion::Offered() {
    // Being signed in is not enough: a sign-in can complete while the guest profile is open, so
    // the profile ID is compared too.
    return !running_ && !CirrusAuth::IsProcessing() && CirrusAuth::IsAuthenticated() &&
           PlayerData::ID != PlayerData::BASE_ID &&
           wg::SceneManager::Current().ActiveScene().Name() != kGameScene;
}

void AccountDeletion::Ask() {
    if (!Offered()) return;
    ConfirmThenDelete();
}

wg::Task<void> AccountDeletion::ConfirmThenDelete() {
    running_ = true;
    wg::Ref<Popup> popup = wg::Current<MenuController>::Get() ? wg::Current<MenuController>::Get()->OnPopupDecision(
                                                          kConfirmTitle, kConfirmBody)
                                                    : nullptr;
    // Without a menu controller popup is empty: the loop is skipped, confirmed is false and
    // nothing is deleted.
    while (popup && !popup->DecisionMade())
        co_await NextFrame();
    const bool confirmed = popup && popup->Decision();
    // Cleared before Delete, which refuses to start while running_ is set.
    running_ = false;
    if (confirmed) co_await Delete();
}

wg::Task<bool> AccountDeletion::Delete() {
    auto& client = wg::services::GameServices::Client();
    // Taken before the server call, because the local clean-up needs the ID afterwards. An empty
    // one ends the call with false.
    const std::string account = client.PlayerId();
    if (running_ || account.empty()) co_return false;
    running_ = true;
    CirrusAuth::SetIsProcessing(true);
    std::string failure;
    try {
        co_await client.DeleteAccount();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Input comes back on before Say, so the player can answer the popup it opens.
    CirrusAuth::SetIsProcessing(false);
    running_ = false;
    if (!failure.empty()) {
        wg::Log::Warning("The account could not be deleted: " + failure);
        Say("Account Not Deleted",
            "We could not reach the servers, so nothing was deleted. Please try again later.");
        co_return false;
    }
    const std::string profile = AccountSyncState::ProfileOf(account).empty()
                                    ? PlayerData::ID
                                    : AccountSyncState::ProfileOf(account);
    ForgetOnDevice(account, profile);
    wg::Log::Info("Account deleted; playing on as a guest");
    Say("Account Deleted",
        "Your account and everything kept for it are gone. You are playing as a guest.");
    co_return true;
}

void AccountDeletion::ForgetOnDevice(const std::string& account, const std::string& profile) {
    // What was queued for the account's cloud save has nowhere to go now.
    CirrusCloudSave::currentSave.Clear();
    // The profile's values, read over every key it can hold, then the profile itself.
    const std::string open = PlayerData::ID;
    // Read works on the profile that PlayerData::ID names, so the ID is swapped for this one call
    // and then put back. Nothing is awaited in between, so no other task on this thread sees the
    // swap.
    PlayerData::ID = profile;
    const SaveMap values = LocalProfile::Read({});
    PlayerData::ID = open;
    for (const auto& [key, value] : values)
        Prefs::DeleteUnprefixedEncryptedKey(profile + key);
    Prefs::DeleteKey(profile + PlayerData::HAS_DATA_KEY);
    AccountSyncState::Forget(account, profile);
    // The next launch opens the guest profile and signs nobody in.
    Prefs::SetUnprefixedEncryptedString(PlayerData::PLAYER_DATA_ID_KEY, PlayerData::BASE_ID);
    AccountSyncState::SetResumeSignIn(false);
    PlayerData::StartPlayingGame(true);
    // Flushed last, to take in the erasures and the guest ID set above. A failure is only logged:
    // the game has already moved to the guest profile.
    if (!Prefs::Flush()) wg::Log::Warning("The deleted account's profile could not be erased yet");
}

}  // namespace signin
