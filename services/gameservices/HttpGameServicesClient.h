#pragma once
// The game-services client over HTTP (docs/services-api.md), against the embedded server or a
// remote one alike. Calls run on the transport's worker thread; their tasks complete, and the
// account notifications fire, on the main thread when it drains its queue (MainThread::Drain).
#include <memory>

#include "services/gameservices/GameServicesClient.h"
#include "services/gameservices/HttpTransport.h"

namespace wg::services {

class HttpGameServicesClient final : public GameServicesClient {
public:
    explicit HttpGameServicesClient(HttpTransportSettings settings);
    ~HttpGameServicesClient() override;

    InitState State() const override;
    Task<void> Initialise() override;
    void SetListeners(AccountListeners listeners) override;

    bool IsSignedIn() const override;
    std::string PlayerId() const override;
    Task<void> SignInWithGooglePlayCode(std::string code) override;
    Task<void> SignInWithAppleToken(std::string identityToken) override;
    Task<void> SignOut() override;

    Task<CloudValues> LoadValues(std::vector<std::string> keys) override;
    Task<CloudValues> LoadAllValues() override;
    Task<void> ForceSave(CloudBatch batch) override;
    Task<std::string> CallFunction(std::string name) override;
    Task<void> SendAnalytics(std::vector<AdEvent> events) override;

    Task<CloudProfile> LoadProfile() override;
    Task<SaveOutcome> SaveProfile(CloudBatch entries, std::string saveId,
                                  int64_t baseRevision) override;
    Task<std::string> ClaimDailyReward(std::string claimId) override;
    Task<void> DeleteAccount() override;

    Task<TodaysPuzzle> FetchTodaysPuzzle() override;
    Task<PuzzleResult> SubmitPuzzleRound(int64_t puzzle, std::vector<PuzzleWord> words,
                                         std::string submissionId) override;
    Task<PuzzleLeaderboard> ReadPuzzleLeaderboard(int64_t puzzle) override;
    Task<std::string> ReadDisplayName() override;
    Task<std::string> SetDisplayName(std::string name) override;

    Task<std::string> RequestDevelopmentCode(std::string account) override;
    Task<std::string> RequestDevelopmentAppleToken(std::string account) override;

    // The account's state, shared with the completions still in flight.
    struct Account;

private:
    std::shared_ptr<Account> account_;
    std::unique_ptr<HttpTransport> transport_;
};

}  // namespace wg::services
