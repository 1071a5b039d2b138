#pragma once
// Everything the server keeps, as whole operations: each one is a single transaction on one
// pooled connection, and returns only after the database has made it durable.
#include <atomic>
#include <cstdint>
#include <limits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/ConnectionPool.h"
#include "server/storage/GroupCommit.h"

namespace wg::server {

struct StoredValue {
    std::string key;
    std::string type;  // "string", "int", "float", or "long" for the server's own timestamp
    std::string json;  // the value's JSON text, as loads return it
};

// Cloud key → the value's JSON text.
using ValueMap = std::map<std::string, std::string>;

// Values of a player's cloud profile read in one consistent look, with the revision the profile
// stood at then (0 for a player who never saved).
struct StoredProfile {
    ValueMap values;
    int64_t revision = 0;
};

// What a save came to: written (`entries` of them) and the profile now at `revision`; or, when
// its base revision was not the current one, nothing written and `revision` the current one; or,
// when it would have taken the store past its quota, nothing written and `overQuota`.
struct SaveResult {
    bool saved = false;
    int64_t revision = 0;
    int64_t entries = 0;
    bool overQuota = false;
};

// The most a player's cloud store may hold: keys, and bytes of key names and JSON texts.
struct CloudQuota {
    int64_t keys = std::numeric_limits<int64_t>::max();
    int64_t bytes = std::numeric_limits<int64_t>::max();
};

struct SessionRecord {
    std::string playerId;
    int64_t expiresAtMs = 0;
};

struct AnalyticsEvent {
    std::string name;
    std::string network;
    bool rewarded = false;
};

struct EventCount {
    AnalyticsEvent event;
    int64_t count = 0;
};

// How long a save id or a daily claim id is remembered; purged at sign-ins, as sessions are.
constexpr int64_t REQUEST_ID_KEPT_MS = 7 * 86'400'000LL;

// Everything the store keeps of one player, for the player's own copy.
struct AccountRecord {
    std::string provider;
    std::string subject;
    int64_t createdAtMs = 0;
    StoredProfile profile;
    std::map<std::string, std::string> valueTypes;       // key → "string", "int", "float", "long"
    std::optional<std::pair<int64_t, int>> dailyReward;  // last claim day, streak
    struct Session {
        int64_t createdAtMs;
        int64_t expiresAtMs;
    };
    std::vector<Session> sessions;
    struct Event {
        AnalyticsEvent event;
        int64_t receivedAtMs;
    };
    std::vector<Event> events;
    // The daily puzzle: the name the player chose (none: the default) and the scored entries.
    std::optional<std::string> displayName;
    struct PuzzleEntry {
        int64_t puzzle;
        int64_t score;
        int64_t finishedAtMs;
    };
    std::vector<PuzzleEntry> puzzleEntries;
};

class GameStore {
public:
    // Applies the migrations on one of the pool's connections before anything else runs.
    explicit GameStore(std::unique_ptr<ConnectionPool> pool);

    // The player that this platform identity belongs to; `newPlayerId` names it if it is new.
    std::string FindOrCreatePlayer(const std::string& provider, const std::string& subject,
                                   const std::string& newPlayerId, int64_t nowMs);

    // Stores a session by the hash of its token, and revokes the player's oldest sessions
    // beyond the newest `keepNewest`. Sessions long past their expiry are purged here.
    void CreateSession(const std::string& tokenHash, const std::string& playerId, int64_t nowMs,
                       int64_t expiresAtMs, int64_t keepNewest);
    std::optional<SessionRecord> FindSession(const std::string& tokenHash);
    void DeleteSession(const std::string& tokenHash);

    void StoreDevelopmentCode(const std::string& codeHash, const std::string& account,
                              int64_t expiresAtMs);
    // The account of an unexpired code, which is used up by this call: a code signs in once.
    std::optional<std::string> ConsumeDevelopmentCode(const std::string& codeHash, int64_t nowMs);

    StoredProfile LoadValues(const std::string& playerId, const std::vector<std::string>& keys);
    // The player's values in key order, at most `limit` of them after `afterKey` ("" from the
    // first), with the revision, in one consistent read; `more` says whether keys follow.
    StoredProfile LoadValuesPage(const std::string& playerId, const std::string& afterKey,
                                 int64_t limit, bool& more);
    // All entries or none, raising the revision by one in the same transaction. With a
    // `baseRevision` that is not the current revision, nothing is written (a conflict). With a
    // `saveId`, the answer is remembered: the same id again (for REQUEST_ID_KEPT_MS) gets the first
    // answer and writes nothing. The quota is measured behind the player's lock, in the save's
    // own transaction, so saves of one player racing each other cannot pass it together; a save
    // refused for it is not remembered under its id.
    SaveResult SaveValues(const std::string& playerId, const std::vector<StoredValue>& values,
                          int64_t nowMs, std::optional<int64_t> baseRevision = std::nullopt,
                          const std::string& saveId = "", const CloudQuota& quota = {});
    // A value the server keeps for itself in the player's store (the sync "timestamp"): written
    // without raising the revision, so a client's base revision stays current.
    void SaveServerValue(const std::string& playerId, const StoredValue& value, int64_t nowMs);

    // The day count to pay now (0: already claimed today). Reading and advancing the claim are
    // one transaction, so parallel calls pay once. With a `claimId` the claim is recorded with
    // its day and day count: the same id again gets the same answer.
    int ClaimDailyReward(const std::string& playerId, int64_t nowMs,
                         const std::string& claimId = "");

    // False, storing none, when the events would take the player past `perDay` events
    // received on this UTC day. Counted behind the player's lock: batches racing each other
    // cannot pass the day's count together.
    bool AddEvents(const std::string& playerId, const std::vector<AnalyticsEvent>& events,
                   int64_t nowMs, int64_t perDay);
    std::vector<EventCount> CountEvents(const std::string& playerId);

    // Throws StorageError unless the database answers a query.
    void Ping();

    // Revokes every session of the player; returns how many there were.
    int64_t RevokeSessions(const std::string& playerId);
    // Removes the player and everything kept of them, in one transaction. The same identity
    // signing in later is a new player.
    void DeleteAccount(const std::string& playerId);
    // Nullopt when there is no such player.
    std::optional<AccountRecord> ExportAccount(const std::string& playerId);

    // Transactions tried again after losing a race with another (see Retry.h), since start.
    uint64_t Retries() const;
    // For the stores of other features on the same database (the daily puzzle's): one durable
    // write transaction, run as Write runs the store's own, and a pooled connection to read on.
    void WriteTransaction(const std::function<void(SqlConnection&)>& work);
    ConnectionPool::Lease ReadConnection() { return pool_->Acquire(); }

    ~GameStore();

private:
    // Runs `work(connection)` as one durable write transaction: on SQLite through the group
    // commit, elsewhere on a pooled connection.
    template <class Work>
    auto Write(Work&& work);
    // Runs `work(connection)` on a pooled connection, again after a transient failure.
    template <class Work>
    auto Read(Work&& work);

    std::unique_ptr<ConnectionPool> pool_;
    std::unique_ptr<GroupCommit> writer_;  // SQLite only
    std::atomic<uint64_t> retries_{0};
    SqlDialect dialect_ = SqlDialect::Sqlite;
};

}  // namespace wg::server
