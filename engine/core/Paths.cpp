#include "engine/core/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace wg {
namespace fs = std::filesystem;
namespace {

enum class Kind { Data, Config, State };

struct Overrides {
    std::optional<fs::path> data, config, state;
};

Overrides& Chosen() {
    static Overrides chosen;
    return chosen;
}

std::optional<fs::path>& Slot(Kind kind) {
    switch (kind) {
        case Kind::Config:
            return Chosen().config;
        case Kind::State:
            return Chosen().state;
        case Kind::Data:
            break;
    }
    return Chosen().data;
}

std::optional<fs::path> AccountHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // An unknown user is not an error: the call returns 0 and leaves found null, so both are
    // tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || !*found->pw_dir) {
        return std::nullopt;
    }
    return fs::path(found->pw_dir);
}

struct BaseDirectory {
    const char* variable;  // the XDG variable that names it
    fs::path inHome;       // its default under the home folder
    const char* holds;     // for the log: what the game keeps there
};

BaseDirectory BaseOf(Kind kind) {
    switch (kind) {
        case Kind::Config:
            return {"XDG_CONFIG_HOME", ".config", "the settings"};
        case Kind::State:
            return {"XDG_STATE_HOME", fs::path(".local") / "state", "the window's place"};
        case Kind::Data:
            break;
    }
    return {"XDG_DATA_HOME", fs::path(".local") / "share", "the profile"};
}

fs::path DefaultPath(Kind kind) {
    if (const char* dir = std::getenv("WORDGAME_DATA_DIR"); dir && *dir) return dir;
    const BaseDirectory base = BaseOf(kind);
    if (const char* xdg = std::getenv(base.variable); xdg && *xdg) {
        return fs::path(xdg) / "wordgame";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / base.inHome / "wordgame";
    }
    // Started without HOME (a service, a bare environment): the account's own home still
    // keeps the files across restarts, where a temporary folder may not.
    if (std::optional<fs::path> home = AccountHome()) {
        fs::path folder = *home / base.inHome / "wordgame";
        Log::Warning(std::string("HOME is not set; keeping ") + base.holds +
                     " in the account's home, " + folder.string());
        return folder;
    }
    fs::path folder = fs::temp_directory_path() / "wordgame";
    Log::Warning(std::string("HOME is not set and the account has no home; keeping ") + base.holds +
                 " in " + folder.string() + ", which may not survive a restart");
    return folder;
}

// How a folder came to be chosen: the game's own name for it, a folder the player named
// ($WORDGAME_DATA_DIR), or one a caller set (tests, the bot), whose failure to appear is the
// caller's to report, as its first write fails.
enum class Chooser { Game, Player, Caller };

// Creates the folder for its owner alone. A folder of the game's own that an earlier version
// made readable by others is narrowed, with the files in it: it holds the profile and the
// services database. A folder the player named is only ever created that way, never changed.
void MakePrivateFolder(const fs::path& folder, Chooser chooser) {
    std::error_code ec;
    const bool existed = fs::exists(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
        if (chooser != Chooser::Caller)
            Log::Error("Cannot create the folder " + folder.string() + ": " + ec.message());
        return;
    }
    if (!existed) {
        fs::permissions(folder, fs::perms::owner_all, ec);
        return;
    }
    if (chooser == Chooser::Player) return;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return;
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), info.st_mode & 0700) != 0) {
        Log::Warning("Cannot make " + folder.string() + " private to its owner");
    }
    // Files written before the game kept them private.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        struct stat file {};
        if (::lstat(entry.path().c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
            file.st_uid != ::geteuid() || (file.st_mode & 077) == 0)
            continue;
        if (::chmod(entry.path().c_str(), file.st_mode & 0700) != 0)
            Log::Warning("Cannot make " + entry.path().string() + " private to its owner");
    }
}

const fs::path& Folder(Kind kind) {
    std::optional<fs::path>& path = Slot(kind);
    if (!path) {
        path = DefaultPath(kind);
        const char* named = std::getenv("WORDGAME_DATA_DIR");
        MakePrivateFolder(*path, named && *named ? Chooser::Player : Chooser::Game);
    }
    return *path;
}

}  // namespace

const fs::path& Paths::PersistentDataPath() {
    return Folder(Kind::Data);
}

const fs::path& Paths::ConfigPath() {
    return Folder(Kind::Config);
}

const fs::path& Paths::StatePath() {
    return Folder(Kind::State);
}

void Paths::SetPersistentDataPath(fs::path path) {
    MakePrivateFolder(path, Chooser::Caller);
    Chosen() = {path, path, path};
}

fs::path Paths::DefaultPersistentDataPath() {
    return DefaultPath(Kind::Data);
}

fs::path Paths::DefaultConfigPath() {
    return DefaultPath(Kind::Config);
}

fs::path Paths::DefaultStatePath() {
    return DefaultPath(Kind::State);
}

fs::path Paths::MovedFromDataFolder(const fs::path& folder, std::string_view name) {
    const fs::path target = folder / name;
    const fs::path old = PersistentDataPath() / name;
    std::error_code ec;
    if (fs::equivalent(folder, PersistentDataPath(), ec) || fs::exists(target, ec) ||
        !fs::is_regular_file(old, ec))
        return target;
    fs::rename(old, target, ec);
    if (ec == std::errc::cross_device_link) {
        // The base folders may sit on other file systems: copy, then let the old one go.
        ec.clear();
        if (fs::copy_file(old, target, ec)) fs::remove(old, ec);
    }
    if (ec) {
        Log::Warning("Cannot move " + old.string() + " to " + target.string() + ": " +
                     ec.message() + "; using it where it is");
        return old;
    }
    Log::Info("Moved " + old.string() + " to " + target.string());
    return target;
}

}  // namespace wg
