#pragma once
// The title's sign-in button: offers Google Play Games (the Apple button stays hidden), makes
// the provider at the first press and hands it to CirrusAuth, and shows the button's spinner
// while CirrusAuth is processing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/signin/ILoginSSO.h"

class DesktopKeys;
class Loader;
namespace wg::ui {
class Button;
class Label;
}  // namespace wg::ui

namespace signin {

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
    // Signed in, the Enter key presses the continue button instead of the guest button: a
    // returning player's first choice is the account, not a guest's profile.
    wg::Ref<wg::ui::Button> guestButton;
    wg::Ref<DesktopKeys> keys;

    // The Google Play Games button's press.
    void OnClick();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Arrange(bool signedIn);

    wg::Ref<wg::ui::Label> label_;  // the Google Play Games button's text
    std::string signInText_;
    bool signedInLayout_ = false;
};

}  // namespace signin
