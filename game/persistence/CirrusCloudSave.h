#pragma once
// Keeps each account's progress in step with its profile in the cloud, without ever losing
// what any device earned or bought.
//
// The device keeps, per account and in the same file write as the profile, the base: the
// values it last agreed with the cloud and that revision (AccountSyncState). Its pending
// changes are whatever the profile holds beyond the base, so they survive a kill at any
// moment. A sync downloads the whole cloud profile, merges base, local and cloud key by key
// (ProfileMerge), writes the merged values into the profile and makes the downloaded copy the
// base; then it uploads what differs from the base as saves conditional on the base's
// revision, in batches of MAX_BATCH_UPLOAD chained by revision. Each batch is kept on disk
// before it is sent and the base takes its values only once the server has acknowledged
// them, so a batch whose answer was lost is sent again as it was (same save id) and counts
// once. A conflict (another device saved meanwhile) downloads and merges again. No decision
// compares clocks.
//
// Every failure is a failed sync: nothing is uploaded until a download has completed in this
// run, the player plays on, and the sync is tried again with a growing back-off, and at once
// when the account is signed in again. A copy of the game that opened the profile read-only
// never syncs.
//
// `currentSave` is the set of values not yet confirmed in the cloud (what the profile holds
// beyond the base, and whatever was written since); at quit it goes to the snapshot file.
//
// Main thread only; the asynchronous steps resume there.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/core/SaveValue.h"

struct PendingUpload;

class CirrusCloudSave {
public:
    static constexpr const char* ID_KEY = "playerDataId";
    static constexpr const char* CLOUD_ATTEMPT = "LastCloudUpdateAttempt";
    static constexpr const char* SYNC_TIMESTAMP = "timestamp";
    static constexpr const char* FORCE_REFRESH = "ForceRefresh";
    static constexpr int MAX_BATCH_UPLOAD = 20;
    // Downloads and merges after conflicts before the sync is left for a later try.
    static constexpr int MAX_CONFLICT_RETRIES = 4;

    // Values written locally and not yet confirmed in the cloud, under their unprefixed keys.
    static inline SaveMap currentSave;

    // Routes the preference store's encrypted writes and saves here. Writes to the guest
    // profile are not queued: that profile never belongs to an account.
    static void Install();
    // Back to a fresh process: nothing queued, no sync running or due (tests).
    static void ResetSession();

    // The first synchronisation after a sign-in: opens the account's own local profile (the
    // install's first account adopts the profile played before any sign-in), merges the guest
    // profile's progress into it the first time the install signs in, syncs and claims the
    // day's reward. True when the sync completed; otherwise it is tried again later.
    static wg::Task<bool> Init();
    // Asks for a sync of the open account (when signed in and its profile is open); returns at
    // once. Called by every effective Prefs::Save.
    static void UploadCurrentSave();
    static void AddToSave(const std::string& key, const SaveValue& value);
    // Writes what is not yet confirmed in the cloud to the snapshot file.
    static void OnApplicationQuit();
    // Real time passing: a failed sync is tried again once its back-off has run out.
    static void Tick(double realSeconds);

    // The local profile that holds `account`'s progress, made its own if it has none yet.
    static std::string ProfileFor(const std::string& account);

    static bool IsUploading() { return running_; }
    // A download has completed in this run for the open account.
    static bool HasSynced() { return downloaded_; }
    // Seconds until the next try of a failed sync; 0 when none is due.
    static double RetryIn() { return retryIn_; }
    // Whether the guest's progress went into the account at the last Init (for the notice).
    static bool MergedGuestProgress() { return mergedGuest_; }

private:
    static wg::Task<bool> Synchronise();
    static wg::Task<bool> SyncOnce(std::string account);
    static wg::Task<void> ResendUpload(const std::string& account);
    static wg::Task<void> DownloadAndMerge(const std::string& account);
    static wg::Task<bool> UploadChanges(const std::string& account);
    static wg::Task<void> StampSync();
    static wg::Task<void> ClaimDailyReward(const std::string& account);
    static bool Acknowledge(const std::string& account, const PendingUpload& upload,
                            std::int64_t revision, bool saved);
    static void MergeGuestProgress();
    static void StillOn(const std::string& account);
    static bool CanSync();
    static void StampAttempt();
    static void ScheduleRetry();
    static std::vector<std::string> KnownKeys();

    static inline std::string account_;  // the signed-in account whose profile is open
    static inline bool downloaded_ = false;
    static inline bool running_ = false;
    static inline bool requested_ = false;
    static inline bool mergedGuest_ = false;
    static inline double retryIn_ = 0;
    static inline int failures_ = 0;
    // Keys of the snapshot file the last run left, read once: keys the merge must look at.
    static inline std::vector<std::string> snapshotKeys_;
    static inline bool snapshotRead_ = false;
    static inline std::vector<wg::TaskSource<void>> idle_;  // Synchronise calls waiting
};
