#include "engine/core/PlainPrefs.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace wg {
namespace fs = std::filesystem;
using prefsfile::Loaded;

namespace {

std::unique_ptr<PlainPrefs>& DefaultStore() {
    static std::unique_ptr<PlainPrefs> store;
    return store;
}

std::unique_ptr<PlainPrefs>& SettingsStore() {
    static std::unique_ptr<PlainPrefs> store;
    return store;
}

// "<file>.damaged-20261224-153000", then "-2", "-3"... for more in the same second: a set-aside
// copy is never overwritten.
fs::path FreeSetAsideName(const fs::path& file) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".damaged-" + stamp;
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

PlainPrefs::PlainPrefs(fs::path file, Locking locking) : file_(std::move(file)) {
    Open(locking);
    Load();
}

PlainPrefs& PlainPrefs::Default() {
    auto& store = DefaultStore();
    if (!store) {
        store = std::make_unique<PlainPrefs>(Paths::PersistentDataPath() / "prefs.json",
                                             Locking::OnePerFolder);
    }
    return *store;
}

PlainPrefs& PlainPrefs::Settings() {
    auto& store = SettingsStore();
    if (!store) store = std::make_unique<PlainPrefs>(Paths::ConfigPath() / "settings.json");
    return *store;
}

void PlainPrefs::ResetDefault() {
    DefaultStore().reset();
    SettingsStore().reset();
}

fs::path PlainPrefs::BackupFile() const {
    return file_.string() + ".bak";
}

void PlainPrefs::Open(Locking locking) {
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    if (locking == Locking::OnePerFolder) {
        FolderLock::Attempt attempt = FolderLock::TryAcquire(folder);
        lock_ = std::move(attempt.lock);
        readOnly_ = attempt.heldByAnother;
        if (readOnly_) {
            saveError_ = "another copy of the game is already running and keeps this profile";
            Log::Error("The game is already running with the profile in " + folder.string() +
                       "; this copy opens it read-only and saves nothing");
            return;
        }
    }
    // Whatever a save that was killed half-way left behind. Only the lock's holder may do
    // this: another copy's save may be writing its temporary file right now.
    if (locking == Locking::None || lock_) RemoveStaleTemporaries(folder);
}

void PlainPrefs::Load() {
    Loaded main = prefsfile::Read(file_);
    Loaded backup = prefsfile::Read(BackupFile());
    if (backup.state == Loaded::State::Damaged || backup.state == Loaded::State::Unreadable) {
        Log::Warning("The backup preference file " + BackupFile().string() + " is damaged (" +
                     backup.problem + ")");
    }
    backup_ = std::move(backup.entries);
    entries_ = std::move(main.entries);
    switch (main.state) {
        case Loaded::State::Clean:
            fileIsGood_ = true;
            return;
        case Loaded::State::Missing:
            if (!backup_.empty()) {
                Log::Warning("Preference file " + file_.string() +
                             " is missing; opening its backup generation");
                entries_ = backup_;
            }
            return;
        case Loaded::State::Damaged:
        case Loaded::State::Unreadable:
            break;
    }
    // What the damaged file lost, the backup may still hold.
    int restored = 0;
    for (const auto& [name, value] : backup_) {
        restored += entries_.try_emplace(name, value).second ? 1 : 0;
    }
    SetAside(main.state == Loaded::State::Unreadable,
             main.problem + "; " + std::to_string(restored) + " entries taken from the backup");
}

// A copy of the damaged file for whoever wants to look at it later; an unreadable one is moved
// out of the way instead, since the next save could not replace a folder.
void PlainPrefs::SetAside(bool move, const std::string& problem) {
    fileIsGood_ = false;
    if (readOnly_ || setAside_) {
        Log::Error("Preference file " + file_.string() + " is damaged (" + problem + ")");
        return;
    }
    setAside_ = true;
    const fs::path aside = FreeSetAsideName(file_);
    std::error_code ec;
    if (move) {
        fs::rename(file_, aside, ec);
    } else {
        fs::copy_file(file_, aside, fs::copy_options::none, ec);
    }
    Log::Error(
        "Preference file " + file_.string() + " is damaged (" + problem + "); " +
        (ec ? "could not keep it aside: " + ec.message() : "kept as " + aside.filename().string()));
}

int PlainPrefs::RepairFromBackup(const EntryCheck& check) {
    bool vouchedForAny = false;
    std::vector<std::pair<const std::string*, Value*>> damaged;
    for (auto& [name, value] : entries_) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) continue;
        const std::optional<bool> verdict = check(name, *text);
        if (!verdict) continue;
        vouchedForAny |= *verdict;
        if (!*verdict) damaged.emplace_back(&name, &value);
    }
    if (damaged.empty()) return 0;
    if (!vouchedForAny) {
        // Not one value of the file opens. Where the backup's do, the file is damaged (and must
        // not become the next backup); where they do not either, the store was opened with
        // other secrets, and nothing is touched.
        const bool backupOpens =
            std::any_of(backup_.begin(), backup_.end(), [&](const auto& entry) {
                const auto* text = std::get_if<std::string>(&entry.second);
                return text && check(entry.first, *text) == true;
            });
        if (!backupOpens) return 0;
    }
    // An entry the backup cannot mend is dropped: the set-aside copy keeps its bytes, and kept
    // here it would be found, and set aside, again at every launch.
    int restored = 0;
    std::vector<std::string> unmendable;
    for (auto [name, value] : damaged) {
        auto it = backup_.find(*name);
        const auto* text = it == backup_.end() ? nullptr : std::get_if<std::string>(&it->second);
        if (text && check(*name, *text) == true) {
            *value = *text;
            ++restored;
        } else {
            unmendable.push_back(*name);
        }
    }
    // A damaged name reads like a new entry while the real one looks deleted: in a file known
    // to be damaged, what the backup has and the file lacks is taken back too.
    for (const auto& [name, value] : backup_) {
        const auto* text = std::get_if<std::string>(&value);
        if (entries_.contains(name) || (text && check(name, *text) == false)) continue;
        entries_.emplace(name, value);
        ++restored;
    }
    for (const std::string& name : unmendable)
        entries_.erase(name);
    SetAside(false, std::to_string(damaged.size()) + " entries failed their check; " +
                        std::to_string(restored) + " restored from the backup");
    return restored;
}

bool PlainPrefs::Save() {
    if (readOnly_) return false;  // said once, at open
    // The file as it stands becomes the backup generation, unless it is the damaged one (that
    // has its own set-aside copy, and the backup must stay good). A hard link keeps the file in
    // place throughout; a crash in between leaves two good copies.
    if (fileIsGood_) {
        const std::string backupTemporary = BackupFile().string() + ".tmp";
        ::unlink(backupTemporary.c_str());
        if (::link(file_.c_str(), backupTemporary.c_str()) == 0) {
            if (::rename(backupTemporary.c_str(), BackupFile().c_str()) != 0) {
                ::unlink(backupTemporary.c_str());
            }
        }
    }
    std::string error;
    if (!WriteFileAtomically(file_, prefsfile::Encode(entries_), &error)) {
        saveError_ = error;
        return false;
    }
    saveError_.clear();
    fileIsGood_ = true;
    return true;
}

int PlainPrefs::GetInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PlainPrefs::GetFloat(std::string_view key, float fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PlainPrefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void PlainPrefs::SetInt(std::string_view key, int value) {
    entries_[std::string(key)] = value;
}
void PlainPrefs::SetFloat(std::string_view key, float value) {
    entries_[std::string(key)] = value;
}
void PlainPrefs::SetString(std::string_view key, std::string_view value) {
    entries_[std::string(key)] = std::string(value);
}

bool PlainPrefs::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

std::optional<PlainPrefs::Type> PlainPrefs::TypeOf(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

void PlainPrefs::DeleteKey(std::string_view key) {
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void PlainPrefs::DeleteAll() {
    entries_.clear();
}

std::vector<std::string> PlainPrefs::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries_)
        keys.push_back(key);
    return keys;
}

}  // namespace wg
