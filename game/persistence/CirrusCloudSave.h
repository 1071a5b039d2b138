#pragma once
// Keeps the open profile in step with the player's store in the cloud.
//
// Every encrypted profile write is queued in `currentSave` under its unprefixed key (Prefs
// hands it over); saving the preferences starts an upload of the queue, in writes of at most
// MAX_BATCH_UPLOAD entries one after the other, then stamps the sync time on the server.
// Uploads never overlap: a request while one is in flight runs once after it, and a finished
// upload clears only the entries it sent that were not changed meanwhile, so nothing queued
// during an upload is lost. Whatever is still queued when the application quits goes to the
// snapshot file.
//
// The first synchronisation after a sign-in (`Init`) decides which copy wins: a local upload
// attempt later than the cloud's last sync means the last upload never completed, so the local
// copy wins (the snapshot's values are applied and queued again); otherwise the cloud copy is
// downloaded over the local one. A cloud without a profile gets the whole local profile. Then
// the server is asked for the daily reward.
//
// Main thread only; the asynchronous steps resume there.
#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/persistence/SaveValue.h"

class CirrusCloudSave {
public:
    // The value types ForceAddToSave reads a local value as.
    enum class ValueType { String, Int, Float };
    static constexpr ValueType tString = ValueType::String;
    static constexpr ValueType tInt = ValueType::Int;
    static constexpr ValueType tFloat = ValueType::Float;

    static constexpr const char* ID_KEY = "playerDataId";
    static constexpr const char* CLOUD_ATTEMPT = "LastCloudUpdateAttempt";
    static constexpr const char* SYNC_TIMESTAMP = "timestamp";
    static constexpr const char* FORCE_REFRESH = "ForceRefresh";
    static constexpr int MAX_BATCH_UPLOAD = 20;

    // Values written locally and not yet confirmed in the cloud, under their unprefixed keys.
    static inline SaveMap currentSave;

    // Routes the preference store's encrypted writes and saves here. Writes to the guest
    // profile are not queued: that profile never belongs to an account.
    static void Install();
    // Back to a fresh process: nothing queued, no upload in flight (tests).
    static void ResetSession();

    // The first synchronisation after a sign-in. Fails when the cloud cannot be read, the
    // first backup cannot be queued or the daily reward cannot be asked for.
    static wg::Task<void> Init();
    // Stamps the attempt time when anything is queued and, when signed in, starts an upload
    // (or asks for one after the upload in flight). Returns at once.
    static void UploadCurrentSave();
    // Downloads every cloud value into the open profile; never fails (logs instead).
    static wg::Task<void> GetDataFromCloudSave();
    // Writes texts into the open profile without queueing them; values whose type does not
    // fit their key are skipped with a log line.
    template <class TextPairs>
    static void UpdateLocalDataFromCloud(const TextPairs& data);
    static void ForceAddNewSaveToCloud();
    static void AddToSave(const std::string& key, const SaveValue& value);
    static void ForceAddToSave(const std::string& key, ValueType type);
    // Writes what is still queued to the snapshot file, keeping the entries of a snapshot
    // that no sync of this run has read.
    static void OnApplicationQuit();

    static bool IsUploading() { return uploading_; }

private:
    static bool ApplyTextToProfile(const std::string& key, const std::string& text,
                                   bool queueForCloud);
    // Whether the local copy wins over a cloud synced at `cloudStamp`.
    static bool LocalCopyWins(const std::string& cloudStamp, bool firstSyncOfProcess);
    static wg::Task<void> Synchronise();
    static void StampAttempt();
    static wg::Task<void> RunUploads();
    static wg::Task<bool> UploadOnce();
    static void ShowDailyReward(const std::string& reply);

    static inline bool uploading_ = false;
    static inline bool uploadRequested_ = false;
    static inline bool syncing_ = false;
    // The snapshot file is read once per process: after that the queue in memory is the
    // newer local copy, and the file holds an older one.
    static inline bool snapshotRead_ = false;
};

template <class TextPairs>
void CirrusCloudSave::UpdateLocalDataFromCloud(const TextPairs& data) {
    for (const auto& [key, text] : data)
        ApplyTextToProfile(key, text, false);
}
