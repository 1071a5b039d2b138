/*
 * Answers the Play Games sign-in calls from the SignInBehaviour in force. The status calls decide
 * at once, while a server code is first awaited from the game services client. Both kinds of
 * answer then go through DeliverLater, so a callback does not run inside the call that asked for
 * it.
 */
#include "services/signin/PlayGamesPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "services/gameservices/DeviceAccount.h"
#include "services/gameservices/GameServicesClient.h"
#include "services/signin/SignInStandIns.h"

namespace wg::services {
namespace {

using Answer = SignInBehaviour::Answer;

// Records that Activate was called; the sign-in calls below do not check it.
bool activated = false;

void AnswerStatus(bool success, std::function<void(PlayGamesPlatform::SignInStatus)> callback) {
    const auto status = success ? PlayGamesPlatform::SignInStatus::Success
                                : PlayGamesPlatform::SignInStatus::Canceled;
    DeliverLater([status, callback = std::move(callback)] { callback(status); });
}

// A refused request is logged and becomes an empty code, which the caller cannot tell from the
// NoCode answer. The delay starts after the fetch has ended.
Task<void> FetchCode(std::function<void(std::optional<std::string>)> callback) {
    std::optional<std::string> code;
    try {
        code = co_await GameServices::Client().RequestDevelopmentCode(DeviceAccount::Name());
    } catch (const std::exception& error) {
        Log::Warning(std::string("Development sign-in code refused: ") + error.what());
    }
    DeliverLater([code, callback = std::move(callback)] { callback(code); });
}

}  // namespace

void PlayGamesPlatform::Activate() {
    activated = true;
}

bool PlayGamesPlatform::IsActivated() {
    return activated;
}

// FailSilent reports Canceled here but Success from ManuallyAuthenticate. NoCode counts as signed
// in, because it is the code request that comes back empty.
void PlayGamesPlatform::Authenticate(std::function<void(SignInStatus)> callback) {
    const Answer answer = SignInStandIns::Behaviour().answer;
    AnswerStatus(answer == Answer::Accept || answer == Answer::NoCode, std::move(callback));
}

void PlayGamesPlatform::ManuallyAuthenticate(std::function<void(SignInStatus)> callback) {
    AnswerStatus(SignInStandIns::Behaviour().answer != Answer::Refuse, std::move(callback));
}

// The refresh flag is ignored. No earlier sign-in is checked either: answers other than NoCode
// lead to a fetch.
void PlayGamesPlatform::RequestServerSideAccess(
    bool, std::function<void(std::optional<std::string>)> callback) {
    if (SignInStandIns::Behaviour().answer == Answer::NoCode) {
        DeliverLater([callback = std::move(callback)] { callback(std::nullopt); });
        return;
    }
    FetchCode(std::move(callback));
}

}  // namespace wg::services
