#pragma once
// The plain key-value preference store: typed int / float / text entries kept in memory and
// written to one file by Save (atomically, the previous file kept as a backup generation).
//
// Nothing on disk is lost to damage: a damaged file gives up only the entries whose own bytes
// are broken, those come back from the backup where it has them, and a copy of the damaged
// file is set aside under a timestamped name that is never reused. A file that cannot be read
// at all (a folder in its place, an I/O error) is moved aside and the backup opens instead.
//
// The device's store also holds its folder's lock: a second copy of the game on the same
// folder opens the store read-only, says so once, and never writes over the first.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FolderLock.h"
#include "engine/core/PlainPrefsFile.h"

namespace wg {

class PlainPrefs {
public:
    enum class Type { Int, Float, Text };
    enum class Locking {
        None,          // a store for tests and tools: no lock is taken
        OnePerFolder,  // holds the folder's lock, or opens read-only when another copy does
    };

    explicit PlainPrefs(std::filesystem::path file, Locking locking = Locking::None);

    // The device's store: "prefs.json" in the persistent data folder, opened on first use,
    // holding the folder's lock.
    static PlainPrefs& Default();
    // The device's settings that are not part of the profile (volumes and the like):
    // "settings.json" in the config folder. It takes no lock: every save writes the whole file,
    // so two copies of the game only ever leave the one saved last.
    static PlainPrefs& Settings();
    // Forgets the default and settings stores so that the next use opens them again (tests
    // change the data folder between cases).
    static void ResetDefault();

    // Reading a key that is missing, or holds another type, gives the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<Type> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    // Writes every entry; false when the file could not be written (the old one is kept) or
    // the store is read-only. SaveError() then says why, in words for the player.
    bool Save();
    const std::string& SaveError() const { return saveError_; }
    // Another copy of the game holds this folder: Save never writes.
    bool ReadOnly() const { return readOnly_; }
    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path BackupFile() const;

    // What a layer above knows of an entry's text: true when it vouches for it, false when it
    // is damaged, nothing when the entry is not its own.
    using EntryCheck =
        std::function<std::optional<bool>(std::string_view name, std::string_view text)>;
    // Replaces each text entry that `check` calls damaged by the backup generation's copy
    // when `check` vouches for that one; a file found damaged this way is set aside like any
    // other. Does nothing when `check` vouches for no entry at all: that is a store opened
    // with other secrets, not damage. Returns the number of entries restored.
    int RepairFromBackup(const EntryCheck& check);

private:
    using Value = prefsfile::Value;
    void Open(Locking locking);
    void Load();
    void SetAside(bool move, const std::string& problem);

    std::filesystem::path file_;
    prefsfile::Entries entries_;
    // The backup generation as read at open, for RepairFromBackup.
    prefsfile::Entries backup_;
    std::unique_ptr<FolderLock> lock_;
    bool readOnly_ = false;
    // The file on disk is as this store wrote it, so the next save may keep it as the backup.
    bool fileIsGood_ = false;
    bool setAside_ = false;
    std::string saveError_;
};

}  // namespace wg
