#pragma once
// A scripted game-services backend for tests: one player's cloud store as the JSON texts a
// load returns, with its revision, conditional saves that remember their save ids, the daily
// claim that remembers its claim ids, the server functions, the development identity and the
// account notifications. Calls answer at once unless the test holds an operation (then they
// wait for Release or Fail, in order), queues a failure for its next call, or has its next
// answer lost after the call has been applied.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SaveValue.h"
#include "services/gameservices/GameServicesClient.h"

class FakeGameServices final : public wg::services::GameServicesClient {
public:
    using ServicesError = wg::services::ServicesError;
    using ErrorKind = wg::services::ErrorKind;

    // The player's cloud store: key -> the value's JSON text.
    std::map<std::string, std::string> cloud;
    std::vector<wg::services::CloudBatch> saves;  // every force-save, in order
    std::vector<std::string> calls;               // every operation, by name
    std::string dailyReward = "0";
    std::int64_t serverTimeMs = 5000;  // what SetSyncTimestamp stamps; advances by one per call
    std::string playerId;              // set by a sign-in
    std::int64_t revision = 0;         // raised by every accepted conditional save
    std::vector<std::string> saveIds;  // every conditional save's id, in order
    std::map<std::string, wg::services::SaveOutcome> answeredSaves;  // by save id
    std::map<std::string, std::string> answeredClaims;               // by claim id
    bool claimedToday = false;  // another claim id today gets "0"
    // The device dies at this call (counted in `calls`, from 1): the call is carried out (or,
    // unless `dyingCallApplied`, not) and nothing after it reaches the server or comes back.
    std::optional<size_t> dieAtCall;
    bool dyingCallApplied = true;

    static ServicesError Error(ErrorKind kind, std::string code = "test") {
        return ServicesError(kind, code, "scripted " + code);
    }

    // The next call of `operation` fails with `error`.
    void FailNext(const std::string& operation, ServicesError error) {
        failures_[operation].push_back(std::move(error));
    }
    // The next call of `operation` is carried out, then its answer is lost on the way back.
    void LoseNextAnswer(const std::string& operation) { ++lostAnswers_[operation]; }
    // Another device saves `entries` (raising the revision), as a conditional save would.
    void SaveFromAnotherDevice(const std::map<std::string, std::string>& entries) {
        for (const auto& [key, json] : entries)
            cloud[key] = json;
        ++revision;
    }
    // Calls of `operation` wait until released or failed.
    void Hold(const std::string& operation) { held_.insert(operation); }
    void StopHolding(const std::string& operation) { held_.erase(operation); }
    size_t Waiting() const { return waiting_.size(); }
    // Answers the oldest waiting call (with its error when one is given).
    void ReleaseOne(std::optional<ServicesError> error = {}) {
        if (waiting_.empty()) return;
        auto answer = std::move(waiting_.front());
        waiting_.pop_front();
        answer(std::move(error));
    }
    void ReleaseAll() {
        while (!waiting_.empty())
            ReleaseOne();
    }
    void FailAll(const ServicesError& error) {
        while (!waiting_.empty())
            ReleaseOne(error);
    }
    // The session runs out: the next call that needs it fails and signs the player out.
    void ExpireSession() { expired_ = true; }

    // Gives the form in which cloud keeps a value. A text is put in quotes, with quotes and
    // backslashes escaped, so a"b is stored as "a\"b"; other kinds of value go through
    // SaveValueToText.
    static std::string JsonText(const wg::services::CloudValue& value) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            std::string json = "\"";
            for (char c : *text) {
                if (c == '"' || c == '\\') json += '\\';
                json += c;
            }
            return json + "\"";
        }
        return SaveValueToText(std::visit([](auto v) -> SaveValue { return v; }, value));
    }

    // ---- GameServicesClient ----
    wg::services::InitState State() const override { return state_; }
    wg::Task<void> Initialise() override {
        state_ = wg::services::InitState::Initialising;
        return Run<bool>(
                   "Initialise", false,
                   [this] {
                       state_ = wg::services::InitState::Initialised;
                       return true;
                   },
                   [this] { state_ = wg::services::InitState::Uninitialised; })
            .Then();
    }
    void SetListeners(wg::services::AccountListeners listeners) override {
        listeners_ = std::move(listeners);
    }
    bool IsSignedIn() const override { return signedIn_; }
    std::string PlayerId() const override { return signedIn_ ? playerId : ""; }
    wg::Task<void> SignInWithGooglePlayCode(std::string code) override {
        return SignIn("SignInWithGooglePlayCode", code, "code:");
    }
    wg::Task<void> SignInWithAppleToken(std::string token) override {
        return SignIn("SignInWithAppleToken", token, "jwt:");
    }
    wg::Task<void> SignOut() override {
        return Run<bool>("SignOut", false,
                         [this] {
                             signedIn_ = false;
                             if (listeners_.signedOut) listeners_.signedOut();
                             return true;
                         })
            .Then();
    }
    wg::Task<wg::services::CloudValues> LoadValues(std::vector<std::string> keys) override {
        return Run<wg::services::CloudValues>("LoadValues", true, [this, keys] {
            wg::services::CloudValues values;
            for (const auto& key : keys) {
                if (auto it = cloud.find(key); it != cloud.end()) values[key] = it->second;
            }
            return values;
        });
    }
    wg::Task<wg::services::CloudValues> LoadAllValues() override {
        return Run<wg::services::CloudValues>("LoadAllValues", true, [this] {
            return wg::services::CloudValues(cloud.begin(), cloud.end());
        });
    }
    wg::Task<void> ForceSave(wg::services::CloudBatch batch) override {
        return Run<bool>("ForceSave", true,
                         [this, batch] {
                             for (const auto& [key, value] : batch)
                                 cloud[key] = JsonText(value);
                             saves.push_back(batch);
                             return true;
                         })
            .Then();
    }
    wg::Task<wg::services::CloudProfile> LoadProfile() override {
        return Run<wg::services::CloudProfile>("LoadProfile", true, [this] {
            return wg::services::CloudProfile{wg::services::CloudValues(cloud.begin(), cloud.end()),
                                              revision};
        });
    }
    wg::Task<wg::services::SaveOutcome> SaveProfile(wg::services::CloudBatch entries,
                                                    std::string saveId,
                                                    std::int64_t baseRevision) override {
        return Run<wg::services::SaveOutcome>("SaveProfile", true, [=, this] {
            saveIds.push_back(saveId);
            if (auto it = answeredSaves.find(saveId); it != answeredSaves.end()) return it->second;
            wg::services::SaveOutcome outcome{false, revision};
            if (baseRevision == revision) {
                for (const auto& [key, value] : entries)
                    cloud[key] = JsonText(value);
                saves.push_back(entries);
                outcome = {true, ++revision};
            }
            answeredSaves[saveId] = outcome;
            return outcome;
        });
    }
    wg::Task<std::string> ClaimDailyReward(std::string claimId) override {
        return Run<std::string>("ClaimDailyReward", true, [this, claimId] {
            if (auto it = answeredClaims.find(claimId); it != answeredClaims.end())
                return it->second;
            const std::string answer = claimedToday ? "0" : dailyReward;
            if (answer != "0") claimedToday = true;
            answeredClaims[claimId] = answer;
            return answer;
        });
    }
    wg::Task<std::string> CallFunction(std::string name) override {
        return Run<std::string>(name, true, [this, name] {
            if (name == "SetSyncTimestamp") {
                cloud["timestamp"] = std::to_string(serverTimeMs);
                return std::to_string(serverTimeMs++);
            }
            return dailyReward;
        });
    }
    wg::Task<void> SendAnalytics(std::vector<wg::services::AdEvent>) override {
        return wg::Task<void>::Completed();
    }
    wg::Task<std::string> RequestDevelopmentCode(std::string account) override {
        return Run<std::string>("RequestDevelopmentCode", false,
                                [account] { return "code:" + account; });
    }
    wg::Task<std::string> RequestDevelopmentAppleToken(std::string account) override {
        return Run<std::string>("RequestDevelopmentAppleToken", false,
                                [account] { return "jwt:" + account; });
    }

private:
    // A typed task that the void operations turn into Task<void>.
    template <class T>
    struct Pending {
        wg::Task<T> task;
        wg::Task<void> Then() { return Wait(task); }
        operator wg::Task<T>() const { return task; }
        // Static and taking the task by value, so the coroutine owns what it awaits. The Pending
        // object is a temporary in the callers and is gone while a held call still waits. An error
        // of the inner task is rethrown here and so fails the void task as well.
        static wg::Task<void> Wait(wg::Task<T> inner) { co_await inner; }
    };

    template <class T>
    Pending<T> Run(const std::string& operation, bool needsSession, std::function<T()> work,
                   std::function<void()> onFailure = {}) {
        calls.push_back(operation);
        const size_t index = calls.size();
        wg::TaskSource<T> source;
        auto answer = [this, source, operation, needsSession, work, onFailure,
                       index](std::optional<ServicesError> error) mutable {
            const bool dying = dieAtCall && index == *dieAtCall;
            if (!error && dieAtCall && (index > *dieAtCall || (dying && !dyingCallApplied)))
                error = Error(ErrorKind::Request, "device_gone");
            if (!error && needsSession && (expired_ || !signedIn_)) {
                error = Error(ErrorKind::Authentication,
                              expired_ ? "session_expired" : "unauthenticated");
                if (expired_) {
                    expired_ = false;
                    signedIn_ = false;
                    if (listeners_.sessionExpired) listeners_.sessionExpired();
                }
            }
            std::optional<T> value;
            if (!error) {
                try {
                    value = work();
                } catch (const ServicesError& refused) {
                    error = refused;
                }
            }
            if (!error && dying) error = Error(ErrorKind::Request, "device_gone");
            if (!error && lostAnswers_[operation] > 0) {
                --lostAnswers_[operation];
                error = Error(ErrorKind::Request, "answer_lost");
            }
            if (error) {
                if (onFailure) onFailure();
                source.SetError(std::make_exception_ptr(*error));
            } else {
                source.SetResult(std::move(*value));
            }
        };
        std::optional<ServicesError> scripted;
        if (auto it = failures_.find(operation); it != failures_.end() && !it->second.empty()) {
            scripted = std::move(it->second.front());
            it->second.pop_front();
        }
        if (held_.contains(operation)) {
            waiting_.push_back([answer, scripted](std::optional<ServicesError> error) mutable {
                answer(error ? error : scripted);
            });
        } else {
            answer(scripted);
        }
        return {source.GetTask()};
    }

    // Accepts a token that starts with the prefix and names the player after the rest. Both
    // code:alice and jwt:alice give player-alice, so the two platforms reach the same player.
    wg::Task<void> SignIn(const std::string& operation, const std::string& token,
                          const std::string& prefix) {
        const bool valid = token.rfind(prefix, 0) == 0;
        auto pending = Run<bool>(
            operation, false,
            [this, token, prefix, valid] {
                if (!valid) throw Error(ErrorKind::Authentication, "signin_refused");
                // Id and flag are set before the listener runs, so it can already ask for the
                // player.
                playerId = "player-" + token.substr(prefix.size());
                signedIn_ = true;
                if (listeners_.signedIn) listeners_.signedIn();
                return true;
            },
            [this] {
                // The listener is told signin_refused whatever the error was; the task carries the
                // actual one.
                if (listeners_.signInFailed)
                    listeners_.signInFailed(Error(ErrorKind::Authentication, "signin_refused"));
            });
        return pending.Then();
    }

    wg::services::InitState state_ = wg::services::InitState::Uninitialised;
    wg::services::AccountListeners listeners_;
    bool signedIn_ = false;
    bool expired_ = false;
    std::map<std::string, std::deque<ServicesError>> failures_;
    std::map<std::string, int> lostAnswers_;
    std::set<std::string> held_;
    // One queue for all operations, oldest first, so releases follow the order of the calls.
    std::deque<std::function<void(std::optional<ServicesError>)>> waiting_;
};
