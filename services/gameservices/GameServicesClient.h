#pragma once
// The game's view of the game-services backend: the account, the per-player cloud store, the
// server functions and the analytics sink. Every asynchronous call returns an engine Task that
// completes on the main thread, within the client's timeout, with a value or a ServicesError;
// no call hangs and none throws on the calling thread. The HTTP protocol behind it is in
// docs/services-api.md.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Task.h"
#include "services/gameservices/Puzzle.h"

namespace wg::services {

enum class InitState { Uninitialised, Initialising, Initialised };

// How a call failed. Authentication: the sign-in or the session was refused (the session expired,
// the token is forged or revoked). Request: the server could not be reached, timed out, erred or
// sent something unreadable. Validation: the server refused the request's content (a cloud write
// with bad entries; `details` holds one message per bad entry). Other: anything else.
enum class ErrorKind { Authentication, Request, Validation, Other };

class ServicesError : public std::runtime_error {
public:
    ServicesError(ErrorKind kind, std::string code, std::string message,
                  std::vector<std::string> details = {})
        : std::runtime_error(message),
          kind(kind),
          code(std::move(code)),
          details(std::move(details)) {}
    ErrorKind kind;
    std::string code;  // the server's machine-readable code ("session_expired"), or the client's
    std::vector<std::string> details;
};

// A value written to the cloud keeps its type: text, 32-bit integer or 32-bit float.
using CloudValue = std::variant<std::string, int32_t, float>;
// One force-save: keys in the order given. At most 20 entries.
using CloudBatch = std::vector<std::pair<std::string, CloudValue>>;
// What a load returns: key → the value's JSON text ("125", "0.5", "\"Bunny_M\""); keys without a
// value are absent.
using CloudValues = std::map<std::string, std::string>;

// The whole cloud profile in one consistent read: every value, and the revision the profile
// stands at. The revision is raised by every accepted save (in the same transaction); a player
// who has never saved stands at 0.
struct CloudProfile {
    CloudValues values;
    int64_t revision = 0;
};

// What a conditional save came to: written, and the profile now stands at `revision`; or a
// conflict (the profile was no longer at the save's base revision), nothing written, and
// `revision` is where the profile stands.
struct SaveOutcome {
    bool saved = false;
    int64_t revision = 0;
};

struct AdEvent {
    std::string name;     // "ad_start" or "ad_complete"
    std::string network;  // "AdMob", "CirrusAds", "Chartboost"
    bool rewarded = false;
};

// The account notifications. Each fires on the main thread, after the state change it reports.
struct AccountListeners {
    std::function<void()> signedIn;
    std::function<void()> sessionExpired;  // a call found the session expired; now signed out
    std::function<void(const ServicesError&)> signInFailed;
    std::function<void()> signedOut;
};

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;

    virtual InitState State() const = 0;
    // Reaches the server (health check). Initialised on success; Uninitialised again on failure,
    // so a later call may try again.
    virtual Task<void> Initialise() = 0;
    virtual void SetListeners(AccountListeners listeners) = 0;

    virtual bool IsSignedIn() const = 0;
    virtual std::string PlayerId() const = 0;  // empty while signed out
    // A Google-Play-Games-style one-time server authorisation code.
    virtual Task<void> SignInWithGooglePlayCode(std::string code) = 0;
    // An Apple-style identity token (a signed JWT).
    virtual Task<void> SignInWithAppleToken(std::string identityToken) = 0;
    virtual Task<void> SignOut() = 0;

    virtual Task<CloudValues> LoadValues(std::vector<std::string> keys) = 0;
    virtual Task<CloudValues> LoadAllValues() = 0;
    virtual Task<void> ForceSave(CloudBatch batch) = 0;
    // A server function by name, no arguments ("SetSyncTimestamp", "GetDailyReward").
    virtual Task<std::string> CallFunction(std::string name) = 0;
    virtual Task<void> SendAnalytics(std::vector<AdEvent> events) = 0;

    // Every value of the player's profile with its revision, all pages of a large profile
    // followed; a partial download fails as a whole.
    virtual Task<CloudProfile> LoadProfile();
    // Writes at most 20 entries only if the profile still stands at `baseRevision` (else a
    // conflict, nothing written). `saveId` (1 to 64 letters, digits, '-' or '_') is made by the
    // caller for this save: a save repeated with the same id is answered as the first one was
    // and writes nothing again, so a save whose answer was lost is retried as it was (same id,
    // entries and base) and is never applied twice.
    virtual Task<SaveOutcome> SaveProfile(CloudBatch entries, std::string saveId,
                                          int64_t baseRevision);
    // "GetDailyReward" for the claim `claimId`, made once per UTC day and account: the day count
    // to pay (as text), or "0". The same claim id again answers the same result, so a claim
    // whose answer was lost is retried safely; another id on a day already claimed gets "0".
    virtual Task<std::string> ClaimDailyReward(std::string claimId);
    // Deletes the signed-in player on the server: the cloud save, every session and the
    // analytics events. On success the client is signed out (no session is left to use) and
    // fires "signed out"; on failure nothing has changed on either side.
    virtual Task<void> DeleteAccount();

    // The daily puzzle. Each call is safe to retry and is retried within the client's timeout.
    // Today's puzzle: the number, the word, the seconds until the next; signed in, also whether
    // the player has entered it. Guests may ask.
    virtual Task<TodaysPuzzle> FetchTodaysPuzzle();
    // Enters a round of puzzle `puzzle` (signed in only): the words in the order submitted
    // with their times. The server scores them itself. `submissionId` (1 to 64 letters,
    // digits, '-' or '_') is made by the caller once per round: the same id again is answered
    // with the first result, so a lost answer is retried safely. A second round of the same
    // puzzle under another id fails with the code "already_played"; a puzzle whose day is over
    // with "puzzle_closed".
    virtual Task<PuzzleResult> SubmitPuzzleRound(int64_t puzzle, std::vector<PuzzleWord> words,
                                                 std::string submissionId);
    // The puzzle's top 100 and, signed in, the player's own place. Guests may ask.
    virtual Task<PuzzleLeaderboard> ReadPuzzleLeaderboard(int64_t puzzle);
    // The name the player shows on the leaderboards ("Player 1234" until one is chosen), and
    // choosing one: the name as kept comes back, or a Validation error whose details say why
    // it was refused (3 to 20 letters, digits, spaces and - _ . ', nothing offensive).
    virtual Task<std::string> ReadDisplayName();
    virtual Task<std::string> SetDisplayName(std::string name);

    // The development identity (the desktop stand-in of the platform accounts): a one-time code
    // or an identity token for the named device account. Refused unless the server enables it.
    virtual Task<std::string> RequestDevelopmentCode(std::string account) = 0;
    virtual Task<std::string> RequestDevelopmentAppleToken(std::string account) = 0;
};

// The installed client, the way Clock and Random install their sources: the program installs
// the HTTP client (HttpGameServicesClient, started by app/embedded/EmbeddedServices) at start-up,
// tests install fakes. The account the development identity signs this installation in as is
// DeviceAccount::Name() (DeviceAccount.h). With none installed every call fails at once
// with a Request error and the game plays on as a guest.
class GameServices {
public:
    static GameServicesClient& Client();
    // Installs a client (nullptr restores the offline one) and returns the previous one.
    static std::shared_ptr<GameServicesClient> SetClient(
        std::shared_ptr<GameServicesClient> client);
};

}  // namespace wg::services
