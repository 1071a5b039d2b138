#pragma once
// The one way the game reads and writes what it keeps on the device: device settings in the
// plain preference store, and every profile value in the encrypted store under the open
// profile's prefix (`PlayerData::ID` followed directly by the key). Encrypted writes mark the
// data unsaved and, unless told otherwise, queue the value under its unprefixed key for the
// next cloud upload; `Save` flushes both stores and starts that upload.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/EncryptedPrefs.h"
#include "game/core/SaveValue.h"

class Prefs {
public:
    // Where encrypted writes are queued for the cloud and where saving starts the upload.
    // The cloud synchronisation installs these; until it does, nothing is queued or sent.
    struct CloudSave {
        std::function<void(const std::string& key, const SaveValue& value)> addToSave;
        std::function<void()> uploadCurrentSave;
    };

    // True once an encrypted value has been written, or everything deleted, since the last
    // effective Save.
    static inline bool UnsavedData = false;

    // Opens the encrypted store on the device's plain store. Called once by the start-up
    // loader before any encrypted operation. The first encrypted operation takes the store up,
    // waiting for its keys if they are still being derived.
    static void InitEncryptedStore(const wg::EncryptedPrefs::Settings& settings = {});
    // Starts deriving the keys for those settings on a worker thread (tens of milliseconds that
    // no frame should wait for); InitEncryptedStore with the same settings takes them up.
    static void PrepareEncryptedStore(const wg::EncryptedPrefs::Settings& settings);
    static void SetCloudSave(CloudSave cloudSave);

    // The open profile's identifier, read afresh on every call.
    static std::string ID();

    static std::string GetString(const std::string& key);
    static std::int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    static std::string GetEncryptedString(const std::string& key);
    static std::int32_t GetEncryptedInt(const std::string& key);
    static float GetEncryptedFloat(const std::string& key);
    static void SetEncryptedString(const std::string& key, const std::string& value,
                                   bool addToCloud = true);
    static void SetEncryptedInt(const std::string& key, std::int32_t value, bool addToCloud = true);
    static void SetEncryptedFloat(const std::string& key, float value, bool addToCloud = true);
    static bool HasEncryptedKey(const std::string& key);
    // The open profile's value under `key` in its own type; nothing when it has none.
    static std::optional<SaveValue> GetEncryptedValue(const std::string& key);

    // Device-wide encrypted entries outside every profile ("playerDataId",
    // "LastCloudUpdateAttempt"): written straight to the store, neither marking unsaved data
    // nor queued for the cloud.
    static std::string GetUnprefixedEncryptedString(const std::string& key);
    static void SetUnprefixedEncryptedString(const std::string& key, const std::string& value);
    static bool HasUnprefixedEncryptedKey(const std::string& key);

    static void DeleteUnprefixedEncryptedKey(const std::string& key);

    // Writes both stores to disk now, starting no upload and whatever UnsavedData says: the
    // cloud synchronisation's own bookkeeping goes to the disk in the same file write as the
    // profile values beside it. False when the write failed (or the profile is read-only).
    static bool Flush();

    // Empties the encrypted store, then the plain store (every profile and device setting);
    // values already queued for the cloud stay queued.
    static void DeleteAll();
    // Does nothing unless there is unsaved data; otherwise flushes both stores, starts the
    // cloud upload and clears UnsavedData without waiting for the upload. A flush that fails
    // keeps UnsavedData, so the next Save tries again, and is kept as the SaveProblem.
    static void Save();
    // The quit moment: Save, then the plain store once more (device settings alone do not
    // mark unsaved data).
    static void SaveAtQuit();
    // Why progress cannot be saved, in words for the player: the last flush's failure, or
    // another copy of the game holding the profile. Empty while saving works.
    static std::string SaveProblem();
    // Runs `writes`, then saves once: every value they write reaches the device in the same
    // file write, so a process killed at any moment keeps either all of them or none (a coin
    // deduction and the prize it bought). A Save asked for while they run waits for the end.
    static void SaveTogether(const std::function<void()>& writes);

private:
    static wg::EncryptedPrefs& Encrypted();
    static void Queue(const std::string& key, const SaveValue& value, bool addToCloud);

    static inline std::unique_ptr<wg::EncryptedPrefs> encrypted_;
    static inline std::future<std::unique_ptr<wg::EncryptedPrefs>> opening_;
    static inline std::optional<wg::EncryptedPrefs::Settings> preparing_;  // opening_'s
    static inline std::string saveProblem_;
    static inline CloudSave cloudSave_;
    static inline int heldSaves_ = 0;  // SaveTogether calls running
};
