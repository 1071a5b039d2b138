/*
 * Supplies the refusing defaults of the client interface and holds the installed client. A call
 * that a client does not override comes back as a failed task instead of an exception thrown at
 * the caller. Until a client is installed, an offline one stands in and refuses in the same way.
 * Client and SetClient work on one static pointer that is kept non-null, so callers need no check.
 */
#include "services/gameservices/GameServicesClient.h"

namespace wg::services {
namespace {

// Shares the kind Request with the offline client's error; only the code, "unsupported" against
// "offline", tells the two apart.
ServicesError Unsupported() {
    return ServicesError(ErrorKind::Request, "unsupported",
                         "This game-services client does not support the call");
}

}  // namespace

// A client that knows only the unconditional calls fails the conditional ones at once.
Task<CloudProfile> GameServicesClient::LoadProfile() {
    return Task<CloudProfile>::FromError(std::make_exception_ptr(Unsupported()));
}
Task<SaveOutcome> GameServicesClient::SaveProfile(CloudBatch, std::string, int64_t) {
    return Task<SaveOutcome>::FromError(std::make_exception_ptr(Unsupported()));
}
Task<std::string> GameServicesClient::ClaimDailyReward(std::string) {
    return Task<std::string>::FromError(std::make_exception_ptr(Unsupported()));
}
Task<void> GameServicesClient::DeleteAccount() {
    // A task without a value is failed through a TaskSource, as OfflineClient::Fail also does for
    // void.
    TaskSource<void> refused;
    refused.SetError(std::make_exception_ptr(Unsupported()));
    return refused.GetTask();
}
Task<TodaysPuzzle> GameServicesClient::FetchTodaysPuzzle() {
    return Task<TodaysPuzzle>::FromError(std::make_exception_ptr(Unsupported()));
}
Task<PuzzleResult> GameServicesClient::SubmitPuzzleRound(int64_t, std::vector<PuzzleWord>,
                                                         std::string) {
    return Task<PuzzleResult>::FromError(std::make_exception_ptr(Unsupported()));
}
Task<PuzzleLeaderboard> GameServicesClient::ReadPuzzleLeaderboard(int64_t) {
    return Task<PuzzleLeaderboard>::FromError(std::make_exception_ptr(Unsupported()));
}
Task<std::string> GameServicesClient::ReadDisplayName() {
    return Task<std::string>::FromError(std::make_exception_ptr(Unsupported()));
}
Task<std::string> GameServicesClient::SetDisplayName(std::string) {
    return Task<std::string>::FromError(std::make_exception_ptr(Unsupported()));
}

namespace {

// No backend: every call fails at once with a Request error, so the game plays on as a guest.
class OfflineClient final : public GameServicesClient {
public:
    // Initialise fails without changing anything, so this state is constant and a repeated attempt
    // ends the same way.
    InitState State() const override { return InitState::Uninitialised; }
    Task<void> Initialise() override { return Fail<void>(); }
    // The listeners are discarded, so a failed sign-in shows only in the task it returned.
    void SetListeners(AccountListeners) override {}
    bool IsSignedIn() const override { return false; }
    std::string PlayerId() const override { return {}; }
    Task<void> SignInWithGooglePlayCode(std::string) override { return Fail<void>(); }
    Task<void> SignInWithAppleToken(std::string) override { return Fail<void>(); }
    // Succeeds where the other asynchronous calls fail: nobody is signed in, so there is nothing
    // to undo.
    Task<void> SignOut() override { return Task<void>::Completed(); }
    Task<CloudValues> LoadValues(std::vector<std::string>) override { return Fail<CloudValues>(); }
    Task<CloudValues> LoadAllValues() override { return Fail<CloudValues>(); }
    Task<void> ForceSave(CloudBatch) override { return Fail<void>(); }
    Task<std::string> CallFunction(std::string) override { return Fail<std::string>(); }
    Task<void> SendAnalytics(std::vector<AdEvent>) override { return Fail<void>(); }
    Task<std::string> RequestDevelopmentCode(std::string) override { return Fail<std::string>(); }
    Task<std::string> RequestDevelopmentAppleToken(std::string) override {
        return Fail<std::string>();
    }

private:
    // The branch is picked at compile time, so Fail<void>() never instantiates the FromError path.
    // Calls this class does not override, such as LoadProfile, bypass this helper and fail with
    // "unsupported".
    template <class T>
    static Task<T> Fail() {
        auto error = std::make_exception_ptr(
            ServicesError(ErrorKind::Request, "offline", "No game-services backend is configured"));
        if constexpr (std::is_void_v<T>) {
            TaskSource<void> source;
            source.SetError(error);
            return source.GetTask();
        } else {
            return Task<T>::FromError(error);
        }
    }
};

// Returns the pointer by reference so that SetClient can replace it in place; the offline client
// is made on first use.
std::shared_ptr<GameServicesClient>& Installed() {
    static std::shared_ptr<GameServicesClient> client = std::make_shared<OfflineClient>();
    return client;
}

}  // namespace

GameServicesClient& GameServices::Client() {
    // The reference does not keep the client alive. After SetClient the old one lasts only as long
    // as someone holds its shared pointer, so fetch it anew instead of storing it.
    return *Installed();
}

std::shared_ptr<GameServicesClient> GameServices::SetClient(
    std::shared_ptr<GameServicesClient> client) {
    // Copied before the replacement, so the old client outlives the swap and the caller can pass
    // it back later to restore it.
    auto previous = Installed();
    Installed() = client ? std::move(client) : std::make_shared<OfflineClient>();
    return previous;
}

}  // namespace wg::services
