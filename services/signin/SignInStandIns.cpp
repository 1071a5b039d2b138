#include "services/signin/SignInStandIns.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace wg::services {
namespace {

// Empty means that the environment has not been read yet, which a plain default value could not
// express.
std::optional<SignInBehaviour>& Installed() {
    static std::optional<SignInBehaviour> behaviour;
    return behaviour;
}

// The match is exact and case-sensitive; an empty result makes Parse report an error.
std::optional<SignInBehaviour::AppleCredentialState> AppleState(std::string_view name) {
    using State = SignInBehaviour::AppleCredentialState;
    if (name == "authorized") return State::Authorized;
    if (name == "revoked") return State::Revoked;
    if (name == "not-found") return State::NotFound;
    if (name == "transferred") return State::Transferred;
    return {};
}

// Re-posts itself every frame until the answer is due.
void PostWhenDue(double due, std::shared_ptr<std::function<void()>> answer) {
    // The shared pointer lets the repeated posts pass on one function object instead of copying
    // the callback and its captures each time.
    MainThread::Post([due, answer] {
        if (StandInSeconds() >= due) {
            (*answer)();
        } else {
            PostWhenDue(due, answer);
        }
    });
}

}  // namespace

// A steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so the values are good only for comparing with each other.
double StandInSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Reads comma-separated words from left to right; a later word overrides an earlier one and empty
// words are skipped, so an empty setting gives the defaults. For "refuse,slow=2" the first pass
// takes "refuse" and leaves "slow=2", and the second splits that into the name "slow" and the
// value "2". A bad word fails the whole setting and explains itself in `error`.
std::optional<SignInBehaviour> SignInStandIns::Parse(std::string_view setting, std::string& error) {
    SignInBehaviour behaviour;
    while (!setting.empty()) {
        const size_t comma = setting.find(',');
        const std::string_view word = setting.substr(0, comma);
        // The npos case needs its own branch: npos + 1 wraps to 0, so substr would return the same
        // text and the loop would not end.
        setting = comma == std::string_view::npos ? "" : setting.substr(comma + 1);
        const size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        // Copied into a string because strtod needs a terminating zero, which a string_view does
        // not promise.
        const std::string value(equals == std::string_view::npos ? "" : word.substr(equals + 1));
        if (name == "accept") {
            behaviour.answer = SignInBehaviour::Answer::Accept;
        } else if (name == "refuse") {
            behaviour.answer = SignInBehaviour::Answer::Refuse;
        } else if (name == "fail-silent") {
            behaviour.answer = SignInBehaviour::Answer::FailSilent;
        } else if (name == "no-code") {
            behaviour.answer = SignInBehaviour::Answer::NoCode;
        } else if (name == "slow") {
            char* end = nullptr;
            const double seconds = std::strtod(value.c_str(), &end);
            // The end check rejects trailing text such as "2s". The range test is written as a
            // negation so that "nan", for which both comparisons are false, is rejected too.
            if (value.empty() || *end != '\0' || !(seconds >= 0 && seconds <= 600)) {
                error = "slow takes seconds from 0 to 600: " + value;
                return {};
            }
            behaviour.delaySeconds = static_cast<float>(seconds);
        } else if (name == "apple-state") {
            auto state = AppleState(value);
            if (!state) {
                error = "apple-state is authorized, revoked, not-found or transferred: " + value;
                return {};
            }
            behaviour.appleCredentialState = *state;
        } else if (!name.empty()) {
            error = "unknown sign-in setting: " + std::string(word);
            return {};
        }
    }
    return behaviour;
}

const SignInBehaviour& SignInStandIns::Behaviour() {
    auto& installed = Installed();
    if (!installed) {
        // The defaults go in before the variable is read, so a setting that fails to parse leaves
        // them in force and is not parsed again on the next call.
        installed.emplace();
        if (const char* setting = std::getenv("WORDGAME_SIGNIN")) {
            std::string error;
            if (auto parsed = Parse(setting, error)) {
                installed = *parsed;
            } else {
                Log::Warning("WORDGAME_SIGNIN ignored: " + error);
            }
        }
    }
    return *installed;
}

SignInBehaviour SignInStandIns::SetBehaviour(SignInBehaviour behaviour) {
    // Going through Behaviour makes sure the environment has been read, so the returned value is
    // the one really in force and can be put back later. It is a copy, since the next line
    // overwrites the original.
    SignInBehaviour previous = Behaviour();
    Installed() = std::move(behaviour);
    return previous;
}

void DeliverLater(std::function<void()> answer) {
    PostWhenDue(StandInSeconds() + SignInStandIns::Behaviour().delaySeconds,
                std::make_shared<std::function<void()>>(std::move(answer)));
}

}  // namespace wg::services
