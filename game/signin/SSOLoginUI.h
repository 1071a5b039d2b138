#pragma once
// The title's sign-in button: offers Google Play Games (the Apple button stays hidden), makes
// the provider at the first press and hands it to CirrusAuth, and shows the button's spinner
// while CirrusAuth is processing.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/signin/ILoginSSO.h"

class Loader;

namespace Tavlora::SSO {

class CirrusAuth;

class SSOLoginUI : public wg::Component {
public:
    wg::Ref<CirrusAuth> auth;
    // The spinners inside the two sign-in buttons; each button is its spinner's parent.
    wg::Ref<Loader> ssoAppleBtn;
    wg::Ref<Loader> ssoGooglePlayBtn;
    wg::Ref<Loader> loaderAnim;  // the spinner of the offered button
    std::shared_ptr<ILoginSSO> cachedSSO;

    // The Google Play Games button's press.
    void OnClick();

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Tavlora::SSO
