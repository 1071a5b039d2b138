/*
 * Answers the Sign in with Apple calls on the desktop from the SignInBehaviour in force. A request
 * turns its outcome into a callback in pending_, stamped with a due time, and the game hears
 * nothing until it calls Update. A login that is to succeed first awaits a token from the game
 * services client and queues its credential when the token arrives, so the configured delay is
 * added after the fetch. pending_ has no lock, so Deliver and Update have to run on one thread.
 */
#include "services/signin/AppleAuthManager.h"

#include <memory>

#include "engine/core/Task.h"
#include "services/gameservices/DeviceAccount.h"
#include "services/gameservices/GameServicesClient.h"
#include "services/signin/SignInStandIns.h"

namespace wg::services {
namespace {

using Answer = SignInBehaviour::Answer;

// Derived from the device account, so repeated logins on one account give the same user: the
// account "e2e" becomes "dev.e2e".
std::string AppleUser() {
    return "dev." + DeviceAccount::Name();
}

// The default credential has isAppleIdCredential false and an empty user and token, so a receiver
// has to test the flag before it reads the rest.
AppleAuthManager::Credential OtherKindOfCredential() {
    return {};
}

// The callbacks are taken by value because the coroutine frame must own them across the co_await;
// references could dangle once the caller has returned. One of the two is called, not both.
Task<void> FetchToken(std::function<void(std::string)> onToken,
                      std::function<void(std::string)> onError) {
    std::string token;
    std::string failure;
    try {
        token = co_await GameServices::Client().RequestDevelopmentAppleToken(DeviceAccount::Name());
    } catch (const std::exception& error) {
        // The text is copied out because the exception object ends with this handler.
        failure = error.what();
    }
    // Called outside the try block, so an exception thrown by onToken is not taken for a failed
    // fetch and answered a second time through onError.
    failure.empty() ? onToken(std::move(token)) : onError(std::move(failure));
}

}  // namespace

bool AppleAuthManager::IsCurrentPlatformSupported() {
    return SignInStandIns::Behaviour().appleSupported;
}

const char* AppleAuthManager::Name(AuthorizationErrorCode code) {
    switch (code) {
        case AuthorizationErrorCode::Canceled:
            return "Canceled";
        case AuthorizationErrorCode::Failed:
            return "Failed";
        case AuthorizationErrorCode::InvalidResponse:
            return "InvalidResponse";
        case AuthorizationErrorCode::NotHandled:
            return "NotHandled";
        case AuthorizationErrorCode::Unknown:
            return "Unknown";
    }
    // Reached only with a value that is none of the enumerators, such as a cast integer.
    return "Unknown";
}

// Replaces the earlier callback; an empty function turns the notice off, because Revoke tests for
// it.
void AppleAuthManager::SetCredentialsRevokedCallback(
    std::function<void(const std::string&)> callback) {
    revoked_ = std::move(callback);
}

// The delay is read when the answer is queued, so a later SetBehaviour does not move it. With a
// delay of 2 and the clock at 100.0 the answer is due at 102.0; with no delay it still waits for
// an Update.
void AppleAuthManager::Deliver(std::function<void()> callback) {
    pending_.push_back(
        {StandInSeconds() + SignInStandIns::Behaviour().delaySeconds, std::move(callback)});
}

void AppleAuthManager::Update() {
    const double now = StandInSeconds();
    // Due entries leave pending_ before any callback runs: a callback that makes a request pushes
    // to pending_, which would invalidate a walk over it.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    // A callback may start another request; it is delivered by a later Update.
    for (auto& p : due)
        p.callback();
}

// The user id is not looked at; the state comes from the behaviour alone. Refuse is the one answer
// that leads to onError here.
void AppleAuthManager::GetCredentialState(const std::string&,
                                          std::function<void(CredentialState)> onState,
                                          ErrorCallback onError) {
    if (SignInStandIns::Behaviour().answer == Answer::Refuse) {
        Deliver([onError] {
            onError({AuthorizationErrorCode::Failed, "The credential state is not available."});
        });
        return;
    }
    CredentialState state = CredentialState::Authorized;
    // Mapped name by name because the two enums order their members differently: a cast would swap
    // Revoked and Authorized.
    switch (SignInStandIns::Behaviour().appleCredentialState) {
        case SignInBehaviour::AppleCredentialState::Authorized:
            break;
        case SignInBehaviour::AppleCredentialState::Revoked:
            state = CredentialState::Revoked;
            break;
        case SignInBehaviour::AppleCredentialState::NotFound:
            state = CredentialState::NotFound;
            break;
        case SignInBehaviour::AppleCredentialState::Transferred:
            state = CredentialState::Transferred;
            break;
    }
    Deliver([onState, state] { onState(state); });
}

// The attempt without the user's part. It fails for FailSilent as well as Refuse, while
// LoginWithAppleId still succeeds for FailSilent, which lets a caller fall back to it.
void AppleAuthManager::QuickLogin(CredentialCallback onCredential, ErrorCallback onError) {
    const Answer answer = SignInStandIns::Behaviour().answer;
    if (answer == Answer::Refuse || answer == Answer::FailSilent) {
        Deliver([onError] {
            onError({AuthorizationErrorCode::Canceled, "No credential to log in with quickly."});
        });
        return;
    }
    AnswerWithToken(std::move(onCredential), std::move(onError));
}

// The options are ignored: Credential has no field for a full name or an email.
void AppleAuthManager::LoginWithAppleId(int, CredentialCallback onCredential,
                                        ErrorCallback onError) {
    if (SignInStandIns::Behaviour().answer == Answer::Refuse) {
        Deliver([onError] { onError({AuthorizationErrorCode::Canceled, "The user canceled."}); });
        return;
    }
    AnswerWithToken(std::move(onCredential), std::move(onError));
}

void AppleAuthManager::AnswerWithToken(CredentialCallback onCredential, ErrorCallback onError) {
    if (SignInStandIns::Behaviour().answer == Answer::NoCode) {
        Deliver([onCredential] { onCredential(OtherKindOfCredential()); });
        return;
    }
    // Weak, so a fetch in flight does not keep the manager alive; if the manager has gone by then,
    // the answer is dropped and neither callback runs. An object not owned by a shared_ptr would
    // give an empty pointer here and lose its answers the same way.
    std::weak_ptr<AppleAuthManager> self = weak_from_this();
    FetchToken(
        [self, onCredential](std::string token) {
            auto manager = self.lock();
            if (!manager) return;
            Credential credential;
            credential.isAppleIdCredential = true;
            credential.user = AppleUser();
            credential.identityToken.assign(token.begin(), token.end());
            manager->Deliver([onCredential, credential] { onCredential(credential); });
        },
        [self, onError](std::string failure) {
            if (auto manager = self.lock())
                manager->Deliver([onError, failure] {
                    onError({AuthorizationErrorCode::Failed, failure});
                });
        });
}

// Queues a copy of the callback, so replacing it before the next Update does not affect this
// notice. With no callback set the call leaves no trace, and GetCredentialState reports the same
// state as before.
void AppleAuthManager::Revoke(const std::string& reason) {
    if (revoked_) Deliver([callback = revoked_, reason] { callback(reason); });
}

}  // namespace wg::services
