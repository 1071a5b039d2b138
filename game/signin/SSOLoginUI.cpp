#include "game/signin/SSOLoginUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlainPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/menus/DesktopKeys.h"
#include "game/persistence/AccountSyncState.h"
#include "game/presentation/SoundController.h"
#include "game/signin/CirrusAuth.h"
#include "game/signin/LoginGooglePlay.h"
#include "game/startup/Loader.h"

namespace signin {
namespace {

void ShowButtonOf(const wg::Ref<Loader>& spinner, bool shown) {
    if (!spinner) return;
    if (wg::GameObject* button = spinner->GetGameObject().Parent()) button->SetActive(shown);
}

void Show(const wg::Ref<Loader>& spinner, bool shown) {
    if (spinner) spinner->GetGameObject().SetActive(shown);
}

}  // namespace

void SSOLoginUI::OnCreate() {
    ShowButtonOf(ssoAppleBtn, false);
    ShowButtonOf(ssoGooglePlayBtn, true);
    loaderAnim = ssoGooglePlayBtn;
    Show(loaderAnim, false);
    if (ssoGooglePlayBtn) {
        if (wg::GameObject* button = ssoGooglePlayBtn->GetGameObject().Parent())
            label_ = button->GetComponentInChildren<wg::ui::Label>();
    }
    if (label_) signInText_ = label_->text;
    // A returning player is signed in at launch, silently, as the phone platforms do.
    if (AccountSyncState::ResumeSignIn() && !CirrusAuth::IsAuthenticated() &&
        !CirrusAuth::IsProcessing() && !wg::PlainPrefs::Default().ReadOnly()) {
        cachedSSO = std::make_shared<LoginGooglePlay>();
        CirrusAuth::SignInQuietly(cachedSSO);
    }
}

void SSOLoginUI::Arrange(bool signedIn) {
    signedInLayout_ = signedIn;
    wg::GameObject* signIn =
        ssoGooglePlayBtn ? ssoGooglePlayBtn->GetGameObject().Parent() : nullptr;
    if (!signIn || !keys) return;
    // The buttons keep their places (one moving under a finger would take the next tap
    // elsewhere); the Enter key follows the player's first choice.
    keys->mainButton = signedIn ? signIn->GetComponent<wg::ui::Button>() : guestButton.Get();
}

void SSOLoginUI::OnClick() {
    if (SoundController* sound = wg::Current<SoundController>::Get()) sound->PlayLargeButtonClick();
    if (!cachedSSO) cachedSSO = std::make_shared<LoginGooglePlay>();
    CirrusAuth::LoginViaSSO(cachedSSO);
}

void SSOLoginUI::OnFrame() {
    // Signed in already, the button goes on into the game with the account.
    const bool signedIn = CirrusAuth::IsAuthenticated();
    if (label_) {
        const std::string& text = signedIn ? kSignedInText : signInText_;
        if (label_->text != text) label_->text = text;
    }
    if (signedIn != signedInLayout_) Arrange(signedIn);
    if (!cachedSSO || !loaderAnim) return;
    const bool shown = loaderAnim->GetGameObject().ActiveSelf();
    if (CirrusAuth::IsProcessing() != shown) Show(loaderAnim, !shown);
}

}  // namespace signin
