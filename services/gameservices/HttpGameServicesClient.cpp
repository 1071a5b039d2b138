#include "services/gameservices/HttpGameServicesClient.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "services/gameservices/PuzzleJson.h"

namespace wg::services {

using nlohmann::json;

// Has no lock: the completions that change it run on the main thread, so the client's methods must
// be called there too.
struct HttpGameServicesClient::Account {
    InitState state = InitState::Uninitialised;
    // Empty means signed out. It is set and cleared together with playerId.
    std::string token;
    std::string playerId;
    AccountListeners listeners;

    // A call made with `usedToken` found its session gone: signed out now, then the
    // notification. An answer about an older session (the player has signed in again since the
    // call left) changes nothing.
    void Expire(const std::string& usedToken) {
        // Two calls leave with token A and both come back expired: the first clears A and
        // notifies, the second finds the token empty and stops, so the listener hears of it once.
        if (token.empty() || token != usedToken) return;
        // Cleared before the notification, so a listener that asks IsSignedIn() gets false and can
        // start a new sign-in.
        token.clear();
        playerId.clear();
        if (listeners.sessionExpired) listeners.sessionExpired();
    }
};

namespace {

using Account = HttpGameServicesClient::Account;

std::exception_ptr Error(ErrorKind kind, std::string code, std::string message,
                         std::vector<std::string> details = {}) {
    return std::make_exception_ptr(
        ServicesError(kind, std::move(code), std::move(message), std::move(details)));
}

// The member `key` of `object` when it is text, else empty: an error answer of any shape reads
// without a throw.
std::string TextMember(const json* object, const char* key) {
    if (!object) return {};
    auto member = object->find(key);
    return member != object->end() && member->is_string() ? member->get<std::string>() : "";
}

// The server's refusal as the client's error; an answer that is not the API's error form is a
// request failure like no answer at all. Total: it never throws, whatever the body holds.
std::exception_ptr ErrorFrom(const HttpResponse& response) {
    if (response.status == 0) return Error(ErrorKind::Request, "unreachable", response.failure);
    const auto body = json::parse(response.body, nullptr, false);
    const json* error = nullptr;
    if (body.is_object()) {
        auto member = body.find("error");
        if (member != body.end() && member->is_object()) error = &*member;
    }
    const std::string code = TextMember(error, "code");
    std::string message = TextMember(error, "message");
    if (message.empty()) message = "the server answered " + std::to_string(response.status);
    std::vector<std::string> details;
    if (error) {
        auto list = error->find("details");
        if (list != error->end() && list->is_array()) {
            for (const auto& detail : *list)
                if (detail.is_string()) details.push_back(detail.get<std::string>());
        }
    }
    if (response.status >= 500 || code.empty())
        return Error(ErrorKind::Request, code.empty() ? "bad_answer" : code, message);
    if (response.status == 401) return Error(ErrorKind::Authentication, code, message);
    if (code == "validation_failed")
        return Error(ErrorKind::Validation, code, message, std::move(details));
    return Error(ErrorKind::Other, code, message, std::move(details));
}

// Rethrows because an exception_ptr gives no other access to its content. Authentication errors
// with other codes do not count as an expiry and leave the session alone.
bool IsExpiry(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ServicesError& e) {
        return e.kind == ErrorKind::Authentication &&
               (e.code == "session_expired" || e.code == "unauthenticated");
    } catch (...) {
        return false;
    }
}

// Runs `read` over an answer; what it throws becomes the error of an unreadable answer.
template <class Read>
std::exception_ptr Unreadable(Read read) {
    try {
        read();
        return nullptr;
    } catch (const std::exception& e) {
        return Error(ErrorKind::Request, "bad_answer",
                     std::string("the server's answer is unreadable: ") + e.what());
    } catch (...) {
        return Error(ErrorKind::Request, "bad_answer", "the server's answer is unreadable");
    }
}

// Sends `request`; on the main thread, `parse` turns a 200 answer's JSON into the value (a throw
// from it fails the task as an unreadable answer), and a failure fails the task.
template <class T, class Parse>
Task<T> Call(HttpTransport& transport, const std::shared_ptr<Account>& account, HttpRequest request,
             Parse parse) {
    TaskSource<T> source;
    std::string usedToken = request.bearerToken;
    transport.Send(
        std::move(request), [source, account, parse, usedToken](HttpResponse response) mutable {
            MainThread::Post(
                [source, account, parse, usedToken, response = std::move(response)]() mutable {
                    if (response.status != 200) {
                        auto error = ErrorFrom(response);
                        if (!usedToken.empty() && IsExpiry(error)) account->Expire(usedToken);
                        source.SetError(error);
                        return;
                    }
                    auto body = json::parse(response.body, nullptr, false);
                    if (body.is_discarded() || !body.is_object()) {
                        source.SetError(Error(ErrorKind::Request, "bad_answer",
                                              "the server's answer is not JSON"));
                        return;
                    }
                    // Read first, complete after: what the completion resumes is no part of
                    // reading the answer.
                    if constexpr (std::is_void_v<T>) {
                        if (auto failure = Unreadable([&] { parse(body); })) {
                            source.SetError(failure);
                        } else {
                            source.SetResult();
                        }
                    } else {
                        std::optional<T> value;
                        if (auto failure = Unreadable([&] { value.emplace(parse(body)); })) {
                            source.SetError(failure);
                        } else {
                            source.SetResult(std::move(*value));
                        }
                    }
                });
        });
    return source.GetTask();
}

template <class T>
Task<T> Failed(std::exception_ptr error) {
    TaskSource<T> source;
    source.SetError(error);
    return source.GetTask();
}

std::exception_ptr NotSignedIn() {
    return Error(ErrorKind::Authentication, "not_signed_in", "no account is signed in");
}

CloudValues ParseValues(const json& body) {
    const json& list = body.at("values");
    // Read as a list of pairs, a null would be an empty cloud and an array keys "0", "1", ...
    if (!list.is_object()) throw std::runtime_error("the values are not an object");
    CloudValues values;
    for (const auto& [key, value] : list.items())
        values[key] = value.get<std::string>();
    return values;
}

// A write counts as done only when the server says it took every entry.
void ExpectCount(const json& body, const char* field, size_t expected) {
    // A batch of 3 answered with {"saved":2} throws, and Call turns that into a failed task
    // although the status was 200.
    if (body.at(field).get<size_t>() != expected)
        throw std::runtime_error(std::string("the server took a different number of entries"));
}

// The type travels beside the value because JSON has a single number type: the integer 5 goes out
// as "int" and the float 5 as "float", so the server can tell them apart.
json ToJson(const CloudValue& value) {
    if (auto* text = std::get_if<std::string>(&value))
        return {{"type", "string"}, {"value", *text}};
    if (auto* number = std::get_if<int32_t>(&value)) return {{"type", "int"}, {"value", *number}};
    return {{"type", "float"}, {"value", std::get<float>(value)}};
}

json ToJson(const CloudBatch& batch) {
    json entries = json::array();
    for (const auto& [key, value] : batch) {
        json entry = ToJson(value);
        entry["key"] = key;
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

HttpGameServicesClient::HttpGameServicesClient(HttpTransportSettings settings)
    : account_(std::make_shared<Account>()),
      transport_(std::make_unique<HttpTransport>(std::move(settings))) {}

// transport_ is declared last and so destroyed first: it joins its worker after answering
// unfinished calls with "the client was closed". Their tasks fail when the main thread next drains
// its queue, after this object is gone, which works because the callbacks hold the Account
// themselves.
HttpGameServicesClient::~HttpGameServicesClient() = default;

InitState HttpGameServicesClient::State() const {
    return account_->state;
}

void HttpGameServicesClient::SetListeners(AccountListeners listeners) {
    account_->listeners = std::move(listeners);
}

bool HttpGameServicesClient::IsSignedIn() const {
    return !account_->token.empty();
}

std::string HttpGameServicesClient::PlayerId() const {
    return account_->playerId;
}

Task<void> HttpGameServicesClient::Initialise() {
    account_->state = InitState::Initialising;
    auto account = account_;
    // The closing true marks the request idempotent, so the transport may retry it; a health check
    // can be repeated without harm.
    auto health = Call<void>(*transport_, account_, {"GET", "/v1/health", "", "", true},
                             [](const json& body) {
                                 if (body.value("status", "") != "ok")
                                     throw std::runtime_error("the server is not healthy");
                             });
    // The state follows the health check however it ends.
    TaskSource<void> done;
    // The coroutine takes all it needs as parameters, which are kept in its frame. Captures would
    // live in the lambda object, which is gone once Initialise returns while the coroutine still
    // waits. The caller gets the task of `done`, and the state is set before that completes.
    auto finish = [](Task<void> check, std::shared_ptr<Account> account,
                     TaskSource<void> done) -> Task<void> {
        try {
            co_await check;
            account->state = InitState::Initialised;
            done.SetResult();
        } catch (...) {
            account->state = InitState::Uninitialised;
            done.SetError(std::current_exception());
        }
    };
    finish(std::move(health), account, done);
    return done.GetTask();
}

namespace {

// Shared by both providers, which differ only in the body. The request is not marked idempotent:
// an authorisation code works once, so a repeat after a lost answer would send a spent one.
Task<void> SignIn(HttpTransport& transport, std::shared_ptr<Account> account, json body) {
    TaskSource<void> done;
    auto signIn = Call<std::pair<std::string, std::string>>(
        transport, account, {"POST", "/v1/auth/signin", body.dump(), "", false},
        [](const json& reply) {
            return std::make_pair(reply.at("sessionToken").get<std::string>(),
                                  reply.at("playerId").get<std::string>());
        });
    auto finish = [](Task<std::pair<std::string, std::string>> signIn,
                     std::shared_ptr<Account> account, TaskSource<void> done) -> Task<void> {
        try {
            auto [token, playerId] = co_await signIn;
            // Token and id are both in place before signedIn fires, and the task completes after
            // the listener has run. A session that was still open is simply replaced.
            account->token = token;
            account->playerId = playerId;
            if (account->listeners.signedIn) account->listeners.signedIn();
            done.SetResult();
        } catch (const ServicesError& error) {
            // A refused sign-in changes neither token nor id, so an earlier session stays in use.
            if (account->listeners.signInFailed) account->listeners.signInFailed(error);
            done.SetError(std::current_exception());
        } catch (const std::exception& error) {
            // Wrapped so that the listener and the waiting caller get a ServicesError here too,
            // whatever was thrown.
            ServicesError failure(ErrorKind::Other, "signin_failed", error.what());
            if (account->listeners.signInFailed) account->listeners.signInFailed(failure);
            done.SetError(std::make_exception_ptr(failure));
        }
    };
    finish(std::move(signIn), account, done);
    return done.GetTask();
}

}  // namespace

Task<void> HttpGameServicesClient::SignInWithGooglePlayCode(std::string code) {
    return SignIn(*transport_, account_, {{"provider", "googleplay"}, {"code", code}});
}

Task<void> HttpGameServicesClient::SignInWithAppleToken(std::string identityToken) {
    return SignIn(*transport_, account_, {{"provider", "apple"}, {"identityToken", identityToken}});
}

Task<void> HttpGameServicesClient::SignOut() {
    // With no session nothing is sent and signedOut does not fire.
    if (account_->token.empty()) return Task<void>::Completed();
    // Revoking is the server's part; the local sign-out happens whether or not it answers.
    transport_->Send(
        {"POST", "/v1/auth/signout", "{}", account_->token, false}, [](HttpResponse response) {
            // Can run on the transport's worker thread, so it only logs and leaves the account
            // alone.
            if (response.status != 200)
                Log::Warning(
                    "Game services: the server did not confirm the sign-out" +
                    (response.failure.empty() ? std::string() : " (" + response.failure + ")"));
        });
    // The request above has its own copy of the token. A call still in flight that now comes back
    // expired finds the token empty in Expire, so sessionExpired does not follow signedOut.
    account_->token.clear();
    account_->playerId.clear();
    if (account_->listeners.signedOut) account_->listeners.signedOut();
    return Task<void>::Completed();
}

Task<CloudValues> HttpGameServicesClient::LoadValues(std::vector<std::string> keys) {
    // Fails without a round trip and without a notification, as no session was lost.
    if (account_->token.empty()) return Failed<CloudValues>(NotSignedIn());
    // A POST only to carry the keys in its body: it reads and changes nothing, so it is marked as
    // repeatable.
    return Call<CloudValues>(
        *transport_, account_,
        {"POST", "/v1/cloud/load", json{{"keys", keys}}.dump(), account_->token, true},
        ParseValues);
}

namespace {

// A save landing between two pages makes the server refuse the next page; the load then starts
// again, this many times at most.
constexpr int PAGED_LOAD_ATTEMPTS = 4;

// One page of a whole-profile load, and the cursor of the next ("" after the last).
struct ProfilePage {
    CloudProfile profile;
    std::string next;
};

std::string QueryEscaped(const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

Task<ProfilePage> LoadPage(HttpTransport& transport, const std::shared_ptr<Account>& account,
                           const std::string& cursor) {
    std::string path = "/v1/cloud/all";
    if (!cursor.empty()) path += "?cursor=" + QueryEscaped(cursor);
    return Call<ProfilePage>(
        transport, account, {"GET", path, "", account->token, true}, [](const json& body) {
            ProfilePage page{{ParseValues(body), body.at("revision").get<int64_t>()}};
            auto next = body.find("next");
            if (next != body.end() && !next->is_null()) page.next = next->get<std::string>();
            return page;
        });
}

// The whole profile, following the server's pages: the caller gets every value or a failure,
// never a part (a merge on part of a profile would read the rest as never set).
Task<CloudProfile> LoadWholeProfile(HttpTransport& transport, std::shared_ptr<Account> account) {
    TaskSource<CloudProfile> done;
    auto follow = [](HttpTransport& transport, std::shared_ptr<Account> account,
                     TaskSource<CloudProfile> done) -> Task<void> {
        try {
            for (int attempt = 1;; ++attempt) {
                CloudProfile whole;
                std::string cursor;
                bool changed = false;
                do {
                    if (account->token.empty()) std::rethrow_exception(NotSignedIn());
                    ProfilePage page;
                    try {
                        page = co_await LoadPage(transport, account, cursor);
                    } catch (const ServicesError& error) {
                        if (error.code != "conflict" || cursor.empty() ||
                            attempt == PAGED_LOAD_ATTEMPTS)
                            throw;
                        changed = true;
                        break;
                    }
                    whole.values.merge(page.profile.values);
                    whole.revision = page.profile.revision;
                    cursor = page.next;
                } while (!cursor.empty());
                if (!changed) {
                    done.SetResult(std::move(whole));
                    co_return;
                }
            }
        } catch (...) {
            done.SetError(std::current_exception());
        }
    };
    follow(transport, std::move(account), done);
    return done.GetTask();
}

Task<CloudValues> ValuesOf(Task<CloudProfile> load) {
    TaskSource<CloudValues> done;
    auto finish = [](Task<CloudProfile> load, TaskSource<CloudValues> done) -> Task<void> {
        try {
            done.SetResult((co_await load).values);
        } catch (...) {
            done.SetError(std::current_exception());
        }
    };
    finish(std::move(load), done);
    return done.GetTask();
}

}  // namespace

Task<CloudValues> HttpGameServicesClient::LoadAllValues() {
    if (account_->token.empty()) return Failed<CloudValues>(NotSignedIn());
    return ValuesOf(LoadWholeProfile(*transport_, account_));
}

Task<void> HttpGameServicesClient::ForceSave(CloudBatch batch) {
    if (account_->token.empty()) return Failed<void>(NotSignedIn());
    // Writing the same values twice leaves the same values (the revision rises once more, which
    // no one reading it minds): safe to retry.
    return Call<void>(
        *transport_, account_,
        {"POST", "/v1/cloud/save", json{{"entries", ToJson(batch)}}.dump(), account_->token, true},
        [count = batch.size()](const json& body) { ExpectCount(body, "saved", count); });
}

Task<std::string> HttpGameServicesClient::CallFunction(std::string name) {
    if (account_->token.empty()) return Failed<std::string>(NotSignedIn());
    // The name becomes part of the URL path unescaped, so only characters that cannot change the
    // path get through: "GetDailyReward" passes, "a/b" and "a?b" do not.
    bool nameIsSafe =
        !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
            // isalnum is undefined for negative values, which a plain char may hold, hence the
            // cast.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
    if (!nameIsSafe)
        return Failed<std::string>(
            Error(ErrorKind::Other, "not_found", "no server function of that name"));
    // Never retried: without a claim id, a daily reward claimed by a lost answer would be
    // claimed again (ClaimDailyReward is the call that is safe to retry).
    return Call<std::string>(*transport_, account_,
                             {"POST", "/v1/functions/" + name, "{}", account_->token, false},
                             [](const json& body) { return body.at("result").get<std::string>(); });
}

Task<CloudProfile> HttpGameServicesClient::LoadProfile() {
    if (account_->token.empty()) return Failed<CloudProfile>(NotSignedIn());
    return LoadWholeProfile(*transport_, account_);
}

Task<SaveOutcome> HttpGameServicesClient::SaveProfile(CloudBatch entries, std::string saveId,
                                                      int64_t baseRevision) {
    if (account_->token.empty()) return Failed<SaveOutcome>(NotSignedIn());
    json body = {{"entries", ToJson(entries)}, {"saveId", saveId}, {"baseRevision", baseRevision}};
    // Safe to retry: the server answers a repeated save id as it answered the first time and
    // writes nothing again, so a save whose answer was lost is never applied twice.
    auto save = Call<SaveOutcome>(*transport_, account_,
                                  {"POST", "/v1/cloud/save", body.dump(), account_->token, true},
                                  [count = entries.size()](const json& reply) {
                                      ExpectCount(reply, "saved", count);
                                      return SaveOutcome{true, reply.at("revision").get<int64_t>()};
                                  });
    // A conflict is an outcome, not a failure: the answer is where the profile stands, read with
    // a load of no keys (which still returns the revision).
    auto where = [](HttpTransport& transport, std::shared_ptr<Account> account) {
        return Call<int64_t>(transport, account,
                             {"POST", "/v1/cloud/load", R"({"keys":[]})", account->token, true},
                             [](const json& reply) { return reply.at("revision").get<int64_t>(); });
    };
    TaskSource<SaveOutcome> done;
    auto finish = [](Task<SaveOutcome> save, auto where, HttpTransport& transport,
                     std::shared_ptr<Account> account, TaskSource<SaveOutcome> done) -> Task<void> {
        try {
            done.SetResult(co_await save);
            co_return;
        } catch (const ServicesError& error) {
            if (error.code != "conflict") {
                done.SetError(std::current_exception());
                co_return;
            }
        } catch (...) {
            done.SetError(std::current_exception());
            co_return;
        }
        try {
            if (account->token.empty())
                throw ServicesError(ErrorKind::Authentication, "not_signed_in",
                                    "no account is signed in");
            done.SetResult(SaveOutcome{false, co_await where(transport, account)});
        } catch (...) {
            done.SetError(std::current_exception());
        }
    };
    finish(std::move(save), where, *transport_, account_, done);
    return done.GetTask();
}

Task<std::string> HttpGameServicesClient::ClaimDailyReward(std::string claimId) {
    if (account_->token.empty()) return Failed<std::string>(NotSignedIn());
    // Safe to retry: the server answers a repeated claim id with the claim's first result.
    return Call<std::string>(*transport_, account_,
                             {"POST", "/v1/functions/GetDailyReward",
                              json{{"claimId", claimId}}.dump(), account_->token, true},
                             [](const json& body) { return body.at("result").get<std::string>(); });
}

Task<void> HttpGameServicesClient::DeleteAccount() {
    if (account_->token.empty()) return Failed<void>(NotSignedIn());
    // Not retried: an answer lost after the deletion would make the retry a 401 for a session
    // that is gone, reported as a failure of a deletion that happened.
    auto deletion =
        Call<void>(*transport_, account_,
                   {"POST", "/v1/account/delete", R"({"confirm":true})", account_->token, false},
                   [](const json& body) {
                       if (!body.value("deleted", false))
                           throw std::runtime_error("the server did not confirm the deletion");
                   });
    TaskSource<void> done;
    auto finish = [](Task<void> deletion, std::shared_ptr<Account> account, std::string token,
                     TaskSource<void> done) -> Task<void> {
        try {
            co_await deletion;
        } catch (...) {
            done.SetError(std::current_exception());
            co_return;
        }
        // The session went with the account. A sign-in made meanwhile is another session and
        // stays.
        if (account->token == token) {
            account->token.clear();
            account->playerId.clear();
            if (account->listeners.signedOut) account->listeners.signedOut();
        }
        done.SetResult();
    };
    finish(std::move(deletion), account_, account_->token, done);
    return done.GetTask();
}

Task<TodaysPuzzle> HttpGameServicesClient::FetchTodaysPuzzle() {
    // A guest asks without a token, and is answered without the played mark.
    return Call<TodaysPuzzle>(*transport_, account_,
                              {"GET", "/v1/puzzle/today", "", account_->token, true},
                              ParseTodaysPuzzle);
}

Task<PuzzleResult> HttpGameServicesClient::SubmitPuzzleRound(int64_t puzzle,
                                                             std::vector<PuzzleWord> words,
                                                             std::string submissionId) {
    if (account_->token.empty()) return Failed<PuzzleResult>(NotSignedIn());
    // Safe to retry: the server answers a repeated submission id with the entry's first result.
    return Call<PuzzleResult>(*transport_, account_,
                              {"POST", "/v1/puzzle/" + std::to_string(puzzle) + "/entry",
                               PuzzleEntryJson(words, submissionId).dump(), account_->token,
                               true},
                              ParsePuzzleResult);
}

Task<PuzzleLeaderboard> HttpGameServicesClient::ReadPuzzleLeaderboard(int64_t puzzle) {
    return Call<PuzzleLeaderboard>(
        *transport_, account_,
        {"GET", "/v1/puzzle/" + std::to_string(puzzle) + "/leaderboard", "", account_->token,
         true},
        ParsePuzzleLeaderboard);
}

Task<std::string> HttpGameServicesClient::ReadDisplayName() {
    if (account_->token.empty()) return Failed<std::string>(NotSignedIn());
    return Call<std::string>(
        *transport_, account_, {"GET", "/v1/puzzle/name", "", account_->token, true},
        [](const json& body) { return body.at("displayName").get<std::string>(); });
}

Task<std::string> HttpGameServicesClient::SetDisplayName(std::string name) {
    if (account_->token.empty()) return Failed<std::string>(NotSignedIn());
    // Choosing the same name twice leaves the same name: safe to retry.
    return Call<std::string>(
        *transport_, account_,
        {"POST", "/v1/puzzle/name", json{{"displayName", name}}.dump(), account_->token, true},
        [](const json& body) { return body.at("displayName").get<std::string>(); });
}

// Not marked idempotent, so events whose answer was lost are not sent a second time.
Task<void> HttpGameServicesClient::SendAnalytics(std::vector<AdEvent> events) {
    if (account_->token.empty()) return Failed<void>(NotSignedIn());
    json list = json::array();
    for (const auto& event : events)
        list.push_back(
            {{"name", event.name}, {"network", event.network}, {"rewarded", event.rewarded}});
    return Call<void>(
        *transport_, account_,
        {"POST", "/v1/analytics/events", json{{"events", list}}.dump(), account_->token, false},
        [count = events.size()](const json& body) { ExpectCount(body, "accepted", count); });
}

// Needs no session and sends no token, since its result is what a sign-in is then made with.
Task<std::string> HttpGameServicesClient::RequestDevelopmentCode(std::string account) {
    return Call<std::string>(*transport_, account_,
                             {"POST", "/v1/dev/code", json{{"account", account}}.dump(), "", false},
                             [](const json& body) { return body.at("code").get<std::string>(); });
}

Task<std::string> HttpGameServicesClient::RequestDevelopmentAppleToken(std::string account) {
    return Call<std::string>(
        *transport_, account_,
        {"POST", "/v1/dev/apple-token", json{{"account", account}}.dump(), "", false},
        [](const json& body) { return body.at("identityToken").get<std::string>(); });
}

}  // namespace wg::services
