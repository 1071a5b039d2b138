/*
 * Chooses the folder for persistent data and remembers it for the rest of the process. The first
 * PersistentDataPath call works it out from the environment and creates it; later calls return the
 * stored path, so changes to the environment no longer matter. SetPersistentDataPath replaces the
 * stored path, while DefaultPersistentDataPath works out the choice afresh and leaves the stored
 * one alone.
 */
#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace wg {
namespace fs = std::filesystem;
namespace {

// Empty until a folder is chosen or set. PersistentDataPath returns a reference into this, so a
// later set changes what earlier callers see through theirs.
std::optional<fs::path>& Override() {
    static std::optional<fs::path> path;
    return path;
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

fs::path DefaultPath() {
    // A variable that is set but empty counts as unset, here and in the next two checks.
    if (const char* dir = std::getenv("WORDGAME_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return fs::path(xdg) / "wordgame";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "wordgame";
    }
    // Started without HOME (a service, a bare environment): the account's own home still
    // keeps the profile across restarts, where a temporary folder may not.
    if (std::optional<fs::path> home = AccountHome()) {
        fs::path folder = *home / ".local" / "share" / "wordgame";
        Log::Warning("HOME is not set; keeping the profile in the account's home, " +
                     folder.string());
        return folder;
    }
    fs::path folder = fs::temp_directory_path() / "wordgame";
    Log::Warning("HOME is not set and the account has no home; keeping the profile in " +
                 folder.string() + ", which may not survive a restart");
    return folder;
}

}  // namespace

const fs::path& Paths::PersistentDataPath() {
    auto& path = Override();
    if (!path) {
        path = DefaultPath();
        std::error_code ec;
        fs::create_directories(*path, ec);
        if (ec) Log::Error("Cannot create the data folder " + path->string() + ": " + ec.message());
    }
    return *path;
}

void Paths::SetPersistentDataPath(fs::path path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    Override() = std::move(path);
}

fs::path Paths::DefaultPersistentDataPath() {
    return DefaultPath();
}

}  // namespace wg
