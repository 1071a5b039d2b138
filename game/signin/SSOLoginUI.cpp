/*
 * Connects the title's button to the sign-in flow. A press only starts the login; the spinner is
 * not touched there but follows CirrusAuth's processing state, polled every frame, so no
 * completion callback is needed.
 */
#include "game/signin/SSOLoginUI.h"

#include "engine/core/GameObject.h"
#include "game/presentation/SoundController.h"
#include "game/signin/CirrusAuth.h"
#include "game/signin/LoginGooglePlay.h"
#include "game/startup/Loader.h"

namespace Tavlora::SSO {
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
    // Hides the spinner alone; its parent, the button, stays visible.
    Show(loaderAnim, false);
}

void SSOLoginUI::OnClick() {
    if (SoundController::Instance) SoundController::Instance->PlayLargeButtonClick();
    // The provider is kept, so later presses hand over the same object.
    if (!cachedSSO) cachedSSO = std::make_shared<LoginGooglePlay>();
    CirrusAuth::LoginViaSSO(cachedSSO);
}

void SSOLoginUI::OnFrame() {
    if (!cachedSSO || !loaderAnim) return;
    const bool shown = loaderAnim->GetGameObject().ActiveSelf();
    // Switches the spinner only when the two states differ.
    if (CirrusAuth::IsProcessing() != shown) Show(loaderAnim, !shown);
}

}  // namespace Tavlora::SSO
