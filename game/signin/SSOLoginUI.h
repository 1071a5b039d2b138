#pragma once
// The title's sign-in button: offers Google Play Games (the Apple button stays hidden), makes
// the provider at the first press and hands it to CirrusAuth, and shows the button's spinner
// while CirrusAuth is processing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/signin/ILoginSSO.h"

class Loader;
namespace wg::ui {
class Label;
}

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
    static inline const std::string kSignedInText = "Continue Signed In";

    // The Google Play Games button's press.
    void OnClick();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    wg::Ref<wg::ui::Label> label_;  // the Google Play Games button's text
    std::string signInText_;
};

}  // namespace Tavlora::SSO
