#pragma once
// Desktop stand-ins of the phones' own sign-in services. They ask the game-services backend's
// development identity for the code or token a phone would get from its platform, for one
// device account. How they answer is a setting, so that every path of the game's sign-in can
// be driven by tests and by hand:
//
//   WORDGAME_SIGNIN="refuse,slow=2"   (read on first use)
//
//   accept        (the default) the silent sign-in succeeds and a code comes back
//   refuse        every sign-in is refused
//   fail-silent   the silent (or quick) attempt fails, the interactive one succeeds
//   no-code       sign-in succeeds but no code or token comes back
//   slow=SECONDS  every answer comes after that many real seconds
//
// The account is the installation's device account (DeviceAccount: --services-account names
// one, so two installs can be one player).
//   apple-state=authorized|revoked|not-found|transferred   what a stored Apple user's
//                 credential state reads as
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wg::services {

struct SignInBehaviour {
    enum class Answer { Accept, Refuse, FailSilent, NoCode };
    enum class AppleCredentialState { Authorized, Revoked, NotFound, Transferred };

    Answer answer = Answer::Accept;
    float delaySeconds = 0;
    AppleCredentialState appleCredentialState = AppleCredentialState::Authorized;
    bool appleSupported = true;
};

class SignInStandIns {
public:
    // The behaviour in force; the first call reads WORDGAME_SIGNIN (a bad setting is logged
    // and the default kept).
    static const SignInBehaviour& Behaviour();
    // Installs a behaviour and returns the previous one.
    static SignInBehaviour SetBehaviour(SignInBehaviour behaviour);
    static std::optional<SignInBehaviour> Parse(std::string_view setting, std::string& error);
};

// Runs `answer` on the main thread once the behaviour's delay has passed (in a later frame
// at the earliest), the way a platform's callback arrives.
void DeliverLater(std::function<void()> answer);
// Seconds on a steady clock, for answers that are due later.
double StandInSeconds();

}  // namespace wg::services
