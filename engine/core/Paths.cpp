#include "engine/core/Paths.h"

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"

namespace wg {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& Override() {
    static std::optional<fs::path> path;
    return path;
}

fs::path DefaultPath() {
    if (const char* dir = std::getenv("WORDGAME_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return fs::path(xdg) / "wordgame";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "wordgame";
    }
    return fs::temp_directory_path() / "wordgame";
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

}  // namespace wg
